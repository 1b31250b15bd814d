#pragma once
// Remote images (icons, notice pictures) as UI sprites, through a file cache
// in the persistent data folder.
//
// Cache files:
//   LoadImage(path, dir, name):   URL path + name,
//                                 file <persistent>/<dir>/<name from its last "/" on>
//                                 (so the file sits after a double slash)
//   LoadNoticeImage(path, dir):   URL path,
//                                 file <persistent>/<dir>/<md5 of path, lower-case hex>.jpg
// A cached file is used as it is, without expiry. A missing one is fetched by
// one HTTP task on the core pool (one try) and answered on the main thread.
//
// Answers (each request's callback runs exactly once):
//   Cache       the file was there and decoded
//   Download    fetched now; the sprite is null when the file does not decode
//               (the file is then removed, so the next request fetches again)
//   Failed      the download failed, or the request was refused; no sprite
// A cached file that does not decode is removed and fetched again, answered
// as a download. Requests for a file whose download is under way wait for
// it and share its answer. `dir` and the file name come from scripts and
// server data: an absolute `dir`, any ".." part, and an empty, "." or ".."
// file name are refused (logged, Failed), so the file stays under the
// persistent folder. Images beyond the decoding limits give no sprite.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentFactory.h"
#include "engine/ImageDecoding.h"

namespace engine::lua {
class Registry;
}

namespace engine {
class Sprite;
}

namespace vaskor::ui {

class LoadIcon : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.LoadIcon")
public:
    enum class Answer { Cache, Download, Failed };
    using Callback = std::function<void(engine::Sprite* sprite, Answer answer)>;

    static LoadIcon* Instance() { return instance_.get(); }

    // False (nothing requested, no callback) for a name without "/": the
    // script layer raises that as the caller's error.
    bool LoadImage(const std::string& path, const std::string& dir, const std::string& name, Callback callback);
    void LoadNoticeImage(const std::string& path, const std::string& dir, Callback callback);

    // The cache file of a request, empty when the request is refused.
    static std::string ImageFile(const std::string& dir, const std::string& name);
    static std::string NoticeFile(const std::string& path, const std::string& dir);

    // A sprite of the whole image with its pivot at the lower-left corner;
    // nullptr with `error` set when the file cannot be read or decoded.
    static engine::Sprite* SpriteFromFile(const std::string& file, std::string& error,
                                          const engine::ImageLimits& limits = {});

    engine::ImageLimits limits;
    // Downloads started (not requests): shared requests count once.
    int downloads() const { return downloads_; }

protected:
    void Awake() override { instance_ = engine::Ref<LoadIcon>(this); }
    void OnDestroy() override {
        if (instance_.get() == this) instance_.reset();
    }

private:
    void Request(const std::string& url, const std::string& file, Callback callback);
    void Download(const std::string& url, const std::string& file, Callback callback);

    // Callbacks waiting for a download, by cache file; shared with the
    // tasks' handlers, so an answer still reaches them after this component
    // is gone.
    std::shared_ptr<std::map<std::string, std::vector<Callback>>> waiting_ =
        std::make_shared<std::map<std::string, std::vector<Callback>>>();
    int downloads_ = 0;
    static inline engine::Ref<LoadIcon> instance_;
};

void RegisterLoadIconArea(engine::lua::Registry& r);

}  // namespace vaskor::ui
