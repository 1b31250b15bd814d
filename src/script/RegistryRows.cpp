// The rows of the script interface in the order the game's scripts were
// built against: the module tree, then the client's own eager rows, callback
// constructors and lazily opened classes. This is data, not registration:
// each class is described by the registrar of the area that owns it, with its
// row kind, and LuaBinder places what the registrars described in this order
// (described classes the table does not name, engine and package types,
// follow the rows of their kind). A development build lists the rows nobody
// describes yet at its first bind.
#include "script/LuaBinder.h"

namespace vaskor::script {

using namespace engine::lua;

namespace {

// Fills the plan from top to bottom: modules, eager rows, callback constructors, lazy rows. The
// eager names come from several arrays but are all appended to p.eager, so a name's place in the
// source is its place in the plan, and moving a block moves its rows. The names are plain text
// that this function does not check against the described classes, so a misspelt one still
// compiles.
BindPlan MakeRegistryRows() {
    BindPlan p;
    // Full dotted paths, each parent before its children, as "Vaskor.Quality" before
    // "Vaskor.Quality.Runtime". Some paths are class names as well: "Vaskor.LuaBehaviour" is also
    // an eager row and the parent of "Vaskor.LuaBehaviour.LuaObjFeild". Each owner named in
    // p.callbacks, such as "Logman", has its path here too; keep that so when adding a callback.
    p.modules = {"", "Vaskor", "Vaskor.Core", "Vaskor.Core.Runtime", "Vaskor.Core.QuadTree",
                 "Vaskor.Core.QuadTree.Runtime", "Vaskor.Net", "Vaskor.LuaBehaviour", "Vaskor.Quality",
                 "Vaskor.Quality.Runtime", "Vaskor.NoviceGuide", "Vaskor.Tween", "Vaskor.Asset", "Vaskor.Asset.Runtime",
                 "Vaskor.Animation", "Vaskor.Animation.Runtime", "Vaskor.Animation.Runtime.AnimationPlayer",
                 "Vaskor.Logic", "Vaskor.Fmod", "Vaskor.GPUInstancing", "Vaskor.GPUInstancing.Dynamic", "Vaskor.Tovra",
                 "Vaskor.Fluid", "Vaskor.VkInputField", "Vaskor.PanelEventListener", "GameCore", "GameCore.UI",
                 "GameCore.UI.Scroll", "GameCore.UI.LoopList", "GameCore.UI.LoopList.BaseLoopList", "Game", "Game.UI",
                 "Game.UI.Animation", "FxEffect", "AStarPathFinding", "WukDelegateUtil", "Logman"};

    // Top-level rows: the names have no module prefix and go in as written.
    const char* globalRows[] = {"TextureFileUtils", "LuaAlbumReceiver", "UGUIDragItem", "WukRichText",
                                "WukDelegateUtil", "NavMeshHelp", "Catwalk", "Logman", "UnionFlagObject",
                                "AudioInstall", "LuaFileSync", "ViewRVOAgentAttr", "WorldTo2DTransform", "MeshCombine"};
    for (const char* n : globalRows) p.eager.emplace_back(n);
    // The language runtime's list over LuaObjFeild, under a generated name.
    p.eager.emplace_back("System.Collections.Generic.List_Vaskor_LuaBehaviour_LuaObjFeild");
    // Short names, which the loop below prefixes with "Vaskor.": "LuaHelper" becomes the row
    // "Vaskor.LuaHelper". A full name placed in this array would carry the prefix twice.
    const char* vaskorRows[] = {"LuaHelper", "LuaBehaviour", "CoroutineUtil", "MapMeshHelpler", "Polygon",
                                "MeshGenerate", "MeshCreater", "NpcInfo", "VideoCG", "TextWriter", "PrizeDraw",
                                "FileSyncQueue", "RVOComponent", "MapAreaMathTool", "BaseImage"};
    for (const char* n : vaskorRows) p.eager.push_back(std::string("Vaskor.") + n);
    // Prefixed with "Vaskor.Core.Runtime.", so "PathHelper" gives exactly the name under which
    // RegisterCorePathsArea describes that class. The singleton rows spell another class's full
    // path with underscores but still sit under this prefix:
    // Singleton_Vaskor_Quality_Runtime_QualityManager stands here, while
    // "Vaskor.Quality.Runtime.QualityManager" has a row of its own in the next list.
    const char* runtimeRows[] = {"PathHelper", "CameraManager", "CommTools", "FrameCollector", "EFrameState",
                                 "Singleton_Vaskor_Core_QuadTree_Runtime_QuadTreeManager",
                                 "Singleton_Vaskor_Core_Runtime_CameraManager",
                                 "Singleton_Vaskor_Quality_Runtime_QualityManager",
                                 "Singleton_Vaskor_Asset_Runtime_AssetsLoaderManager",
                                 "GameObjectSingleton_Vaskor_Core_Runtime_FrameCollector",
                                 "GameObjectSingleton_Vaskor_Fmod_FmodAudioManager", "Singleton_Vaskor_MapDataManager"};
    for (const char* n : runtimeRows) p.eager.push_back(std::string("Vaskor.Core.Runtime.") + n);
    // These come from different modules, so no common prefix fits and the names are written in
    // full. They close the eager part of the plan.
    for (const char* n : {"Vaskor.Core.QuadTree.Runtime.QuadTreeManager", "Vaskor.LuaBehaviour.LuaObjFeild",
                          "Vaskor.Quality.Runtime.QualityManager", "Vaskor.Quality.Runtime.EQualityFeature",
                          "Vaskor.Quality.Runtime.EQualityPresetLevel", "Vaskor.Quality.Runtime.QualityConfigs",
                          "Vaskor.Quality.Runtime.QualityConfig", "Vaskor.Asset.Runtime.AssetsLoader",
                          "Vaskor.Asset.Runtime.AssetsLoaderManager", "Vaskor.Animation.Runtime.AnimationPlayer",
                          "Vaskor.Fmod.FmodAudioManager", "Vaskor.Fmod.Parameter", "Vaskor.Fmod.PlayEventParams",
                          "Game.UI.Animation.FNode", "AStarPathFinding.Grid"})
        p.eager.emplace_back(n);

    // Pairs of owner path and constructor name. Only the pair identifies a row, because an owner
    // may repeat: "Logman" comes with LogDelegate and again with LogFormatDelegate. An owner need
    // not be an eager row; "Vaskor.VkInputField" and "Vaskor.PanelEventListener" are in the lazy
    // list below.
    p.callbacks = {{"Vaskor.Animation.Runtime.AnimationPlayer", "AnimationCallback"},
                   {"Vaskor.VkInputField", "OnValidateInput"},
                   {"Vaskor.PanelEventListener", "VoidDragDelegate"},
                   {"GameCore.UI.LoopList.BaseLoopList", "CallBackDelegate"},
                   {"WukDelegateUtil", "StringDelegate"},
                   {"Logman", "LogDelegate"},
                   {"Logman", "LogFormatDelegate"}};

    // Full names, appended unchanged. The kind goes with what the registrar states:
    // "Vaskor.Core.Runtime.SceneZoom" is here and is described with RowKind::Lazy, while
    // PathHelper and CommTools are described without a kind and stand among the eager rows. Each
    // List_ row directly follows the row of its element, as with "DecorateData".
    const char* lazyRows[] = {
        "Vaskor.XTimeline", "Vaskor.VkInputField", "Vaskor.VInputField", "Vaskor.LoadIcon", "Vaskor.URect",
        "System.Collections.Generic.List_Vaskor_URect", "Vaskor.UITabUtil", "Vaskor.InvokeComponent",
        "Vaskor.ImageGray", "Vaskor.ImageLoading", "Vaskor.Net.SocketConnection", "Vaskor.AnimatorEventDispatcher",
        "Vaskor.RigidbodyEventDispatcher", "Vaskor.PanelEventListener", "Vaskor.LuaUtil", "Vaskor.UIUtils",
        "Vaskor.NoviceGuide.NoviceGuideComponent", "Vaskor.BuildEffect", "Vaskor.UIRayCast", "Vaskor.WorldMapDrag",
        "Vaskor.Asset.Runtime.GameLanguage", "Vaskor.PlatformHelper", "Vaskor.SDKHelper", "Vaskor.BuildInfo",
        "Vaskor.BuildUpgradeEffAnim", "Vaskor.UILoopList", "Vaskor.TrigerEventHandlers", "Vaskor.AnyCellLoopList",
        "GameCore.UI.Scroll.BaseScrollView", "Vaskor.Tween.TweenController", "Game.UI.Animation.FAnimation",
        "Game.UI.Animation.Vec3Bezier", "Game.UI.Animation.Vec3SpeedCurve", "FxEffect.DeviceShake",
        "FxEffect.PositionShake", "Vaskor.HttpManager", "Vaskor.LocalDataUtil", "Vaskor.ParticleScaler",
        "MotorEngine.UI.GuideHighlightMask", "Vaskor.NotificationCenter", "Vaskor.UIEventListener",
        "Vaskor.CircleImage", "Vaskor.FakeImage", "Vaskor.EmojiUtil", "Vaskor.AStar", "Vaskor.Node",
        "Vaskor.Base64ReportUtil", "Vaskor.WarCurve", "Vaskor.EffectStatusReset", "Vaskor.ParticleAutoDestruction",
        "Vaskor.Asset.Runtime.SpriteLanguageManager", "Vaskor.DynamicBatch", "Vaskor.FxSetVelocity",
        "Vaskor.TechScrollRect", "Vaskor.Logic.ZandorController", "TextGradient", "Vaskor.AdventureStage",
        "AStarPathFinding.FindPath", "AStarPathFinding.Move", "Vaskor.Asset.Runtime.LanguageText",
        "Vaskor.UIRadarMap", "Vaskor.DottedRing", "Vaskor.UIToggleButton", "Vaskor.UIToggleGroup",
        "Vaskor.UIToggleSlider", "Vaskor.DynamicRes", "Vaskor.GPUInstancing.Dynamic.GPUInstancingDynamic",
        "Vaskor.GPUInstancing.Dynamic.SoliderLineControl", "Vaskor.GPUInstancing.Dynamic.SoliderLineMatProps",
        "Vaskor.MapCustomMesh", "Vaskor.LensTransferControl", "DecorateData",
        "System.Collections.Generic.List_DecorateData", "Vaskor.MapDataManager", "TerrainDynamicData",
        "System.Collections.Generic.List_TerrainDynamicData", "MapElementBase",
        "System.Collections.Generic.List_MapElementBase", "Vaskor.ProgressTracker", "Vaskor.DrawBeizerLine",
        "Vaskor.Core.Runtime.UI3DRoot", "Vaskor.Core.Runtime.SceneZoom", "Vaskor.ElementData",
        "Vaskor.Tovra.ElementInfo", "Vaskor.Fluid.CameraRednerControl", "Vaskor.WaitForDownloadButton",
        "Vaskor.Tovra.Tovra3Collider", "Vaskor.BlendAndIKController", "Vaskor.VirtualCameraUtil",
        "Vaskor.AvatarFlash", "FxEffect.GPUInstanceTag"};
    for (const char* n : lazyRows) p.lazy.emplace_back(n);
    return p;
}

}  // namespace

const BindPlan& LuaBinder::Plan() {
    // Built on the first call and shared by all later ones, so callers may keep the reference. The
    // language runs this initialisation once even when threads arrive together.
    static const BindPlan plan = MakeRegistryRows();
    return plan;
}

}  // namespace vaskor::script
