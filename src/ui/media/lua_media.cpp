// What scripts see of the media and screen components: Vaskor.VideoCG,
// Vaskor.PrizeDraw and WorldTo2DTransform (eager); Vaskor.LoadIcon and
// Vaskor.UIUtils (opened on require).
//
// LoadIcon callbacks: LoadImage answers (sprite, false) from the cache,
// (sprite or nil, true) after a download and (nil) on failure;
// LoadNoticeImage the same except (sprite) from the cache. Each is called
// once and then released.

#include "engine/Assets.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/VideoPlayer.h"
#include "engine/lua/Lua.h"
#include "engine/timeline/PlayableDirector.h"
#include "ui/LoadIcon.h"
#include "ui/media/DynImage.h"
#include "ui/media/MediaClasses.h"
#include "ui/media/PrizeDraw.h"
#include "ui/media/VideoCG.h"
#include "ui/screen/ScreenComponents.h"

namespace vaskor::ui {

using namespace engine::lua;

namespace {

// Wraps a script function as a LoadIcon callback that answers once. With notice set, a cached
// sprite is passed alone, so the script sees nil rather than false as its second argument.
LoadIcon::Callback ScriptAnswer(LuaFunction fn, bool notice) {
    // Copies of the returned callback share this one function, so whichever copy is called first
    // uses it up for all of them.
    auto held = std::make_shared<LuaFunction>(std::move(fn));
    return [held, notice](engine::Sprite* s, LoadIcon::Answer a) {
        // Taken out before the call, so a second answer, even one that arrives while the script is
        // running, finds nothing left to call.
        LuaFunction f = std::move(*held);
        if (!f.IsAlive()) return;
        try {
            switch (a) {
                case LoadIcon::Answer::Cache:
                    if (notice) f.Call(s);
                    else f.Call(s, false);
                    break;
                case LoadIcon::Answer::Download: f.Call(s, true); break;
                // The cast gives the null a sprite type for the argument conversion; a bare
                // nullptr has none.
                case LoadIcon::Answer::Failed: f.Call(static_cast<engine::Sprite*>(nullptr)); break;
            }
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("LoadIcon callback: ") + e.what());
        }
        // Stands after the catch so that the function is released even when the script fails.
        f.Dispose();
    };
}

void RegisterPrizeDraw(Registry& r) {
    using P = PrizeDraw;
    auto b = r.Class<P, engine::Object>("Vaskor.PrizeDraw");
    // Both name tables are indexed by Timeline and must follow its order. At i = 3, which is
    // HighOrder, the loop binds GetHighOrderDuration, PlayHighOrder and the property HighOrder to
    // directors[3].
    static const char* getters[] = {"GetLowOrderDuration",  "GetLowOnceDuration",  "GetLowMultipleDuration",
                                    "GetHighOrderDuration", "GetHighOnceDuration", "GetHighMultipleDuration"};
    static const char* plays[] = {"PlayLowOrder",  "PlayLowOnce",  "PlayLowMultiple",
                                  "PlayHighOrder", "PlayHighOnce", "PlayHighMultiple"};
    for (int i = 0; i < P::kTimelines; ++i) {
        // A fresh constant for each pass, captured by value: the lambdas run long after the loop,
        // when i is gone.
        const auto t = static_cast<P::Timeline>(i);
        b.Method(getters[i], [t](P& p) { return p.GetDuration(t); });
        b.Method(plays[i], [t](P& p) { p.PlayTimeline(t); });
        b.Property(
            P::kNames[i], [t](const P& p) { return p.directors[t].get(); },
            [t](P& p, engine::PlayableDirector* d) { p.directors[t] = engine::Ref<engine::PlayableDirector>(d); });
    }
    b.Property(
        "Camera", [](const P& p) { return p.Camera.get(); },
        [](P& p, engine::Object* c) { p.Camera = engine::Ref<engine::Object>(c); });
    b.Property(
        "ItemList",
        [](const P& p) {
            // The getter builds a new list on each read, so changing the result does not change
            // ItemList; a script has to assign the property. Entries whose reference is empty stay
            // in place as null, which keeps the indices of the others.
            std::vector<engine::Object*> out;
            for (const auto& o : p.ItemList) out.push_back(o.get());
            return out;
        },
        [](P& p, std::vector<engine::Object*> items) {
            // Assignment replaces the whole list. The items came by value, so clearing ItemList
            // first cannot disturb them.
            p.ItemList.clear();
            for (engine::Object* o : items) p.ItemList.emplace_back(o);
        });
}

}  // namespace

void RegisterMediaArea(Registry& r) {
    // The script's OnDestroy is bound to DisposeAll, not to the component's own protected method.
    // Calling it releases the callbacks but leaves the player's handlers hooked until the
    // component is destroyed.
    r.Class<VideoCG, engine::Object>("Vaskor.VideoCG")
        .Method("StartPlay", [](VideoCG& v, engine::VideoClip* c) { v.StartPlay(c); })
        .Method("Play", [](VideoCG& v) { v.Play(); })
        .Method("Stop", [](VideoCG& v) { v.Stop(); })
        .Method("Pause", [](VideoCG& v) { v.Pause(); })
        .Method("AddVideoPrepareCompleted",
                [](VideoCG& v, LuaFunction fn, LuaTable self) { v.AddVideoPrepareCompleted(std::move(fn), std::move(self)); })
        .Method("AddVideoEndReached",
                [](VideoCG& v, LuaFunction fn, LuaTable self) { v.AddVideoEndReached(std::move(fn), std::move(self)); })
        .Method("DisposeAll", [](VideoCG& v) { v.DisposeAll(); })
        .Method("OnDestroy", [](VideoCG& v) { v.DisposeAll(); })
        .Property("clip", [](const VideoCG& v) { return v.clip(); }, [](VideoCG& v, engine::VideoClip* c) { v.set_clip(c); })
        .Property("isPlaying", [](const VideoCG& v) { return v.isPlaying(); });
    RegisterPrizeDraw(r);
    RegisterScreenArea(r);

    r.Class<LoadIcon, engine::Object>("Vaskor.LoadIcon", RowKind::Lazy)
        .Static("Instance", [] { return LoadIcon::Instance(); })
        .Method("LoadImage",
                [](LoadIcon& l, const std::string& path, const std::string& dir, const std::string& name, LuaFunction cb) {
                    // A false answer is raised as an error in the calling script. The name "coin",
                    // for example, has no slash and is refused.
                    if (!l.LoadImage(path, dir, name, ScriptAnswer(std::move(cb), false)))
                        throw ScriptError("the icon name \"" + name + "\" has no \"/\"");
                })
        .Method("LoadNoticeImage", [](LoadIcon& l, const std::string& path, const std::string& dir, LuaFunction cb) {
            l.LoadNoticeImage(path, dir, ScriptAnswer(std::move(cb), true));
        });
    // Registered without a base class, as UIUtils has only a static function; the panel is an
    // ordinary first argument.
    r.Class<UIUtils>("Vaskor.UIUtils", RowKind::Lazy)
        .Method("SetActive", [](engine::GameObject* panel, bool on) { UIUtils::SetActive(panel, on); });
}

void RegisterScreenArea(Registry& r) {
    using W = WorldTo2DTransform;
    r.Class<W, engine::Object>("WorldTo2DTransform")
        .Method("SetPosition", [](W& w, engine::Vector3 p) { w.SetPosition(p); })
        .Method("SetPosition_xyz", [](W& w, float x, float y, float z) { w.SetPosition_xyz(x, y, z); });
}

// Makes the components known to the factory, which is separate from giving them script rows:
// DynImage and GetVideoClip are registered here but get no row in RegisterMediaArea. UIUtils is no
// component and appears only there.
void RegisterMediaClasses() {
    engine::ComponentFactory::Register<engine::VideoPlayer>();
    engine::ComponentFactory::Register<VideoCG>();
    engine::ComponentFactory::Register<GetVideoClip>();
    engine::ComponentFactory::Register<DynImage>();
    engine::ComponentFactory::Register<PrizeDraw>();
    engine::ComponentFactory::Register<LoadIcon>();
    RegisterScreenClasses();
}

}  // namespace vaskor::ui
