#include "ui/LoadIcon.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/EncryptUtil.h"
#include "core/Logman.h"
#include "core/ThreadPool.h"
#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Console.h"
#include "net/http/HttpTask.h"

namespace vaskor::ui {

namespace fs = std::filesystem;

namespace {

// No absolute folder and no ".." part: the file stays under the
// persistent folder.
bool SafeDir(const std::string& dir) {
    if (!dir.empty() && (dir[0] == '/' || dir[0] == '\\')) return false;
    if (dir.find(':') != std::string::npos) return false;  // drive letters and schemes
    for (const fs::path& part : fs::path(dir))
        if (part == "..") return false;
    for (size_t i = 0; i <= dir.size();) {  // also "..\" pieces
        size_t end = dir.find_first_of("/\\", i);
        if (end == std::string::npos) end = dir.size();
        if (dir.compare(i, end - i, "..") == 0) return false;
        i = end + 1;
    }
    return true;
}
bool SafeFileName(const std::string& f) {
    return !f.empty() && f != "." && f != ".." && f.find('\\') == std::string::npos;
}

std::string ReadAll(const std::string& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    ok = static_cast<bool>(in);
    return ok ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

void Remove(const std::string& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

}  // namespace

std::string LoadIcon::ImageFile(const std::string& dir, const std::string& name) {
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos || !SafeDir(dir) || !SafeFileName(name.substr(slash + 1))) return {};
    // The name's part keeps its slash: "<dir>//<file>".
    return engine::Application::persistentDataPath() + "/" + dir + "/" + name.substr(slash);
}

std::string LoadIcon::NoticeFile(const std::string& path, const std::string& dir) {
    if (!SafeDir(dir)) return {};
    return engine::Application::persistentDataPath() + "/" + dir + "/" + core::EncryptUtil::CalculateMD5Text(path) + ".jpg";
}

engine::Sprite* LoadIcon::SpriteFromFile(const std::string& file, std::string& error, const engine::ImageLimits& limits) {
    bool ok = false;
    const std::string bytes = ReadAll(file, ok);
    if (!ok) {
        error = "cannot read the file";
        return nullptr;
    }
    engine::Texture2D* tex = engine::ImageDecoding::Decode(
        {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, error, limits);
    if (!tex) return nullptr;
    const std::string name = fs::path(file).stem().string();
    tex->set_name(name);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->set_name(name);
    sprite->rect = {0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)};
    sprite->pivot = {0, 0};
    sprite->texture = engine::Ref<engine::Texture2D>(tex);
    return static_cast<engine::Sprite*>(engine::KeepAsset(sprite));
}

bool LoadIcon::LoadImage(const std::string& path, const std::string& dir, const std::string& name, Callback callback) {
    if (name.find('/') == std::string::npos) return false;
    const std::string file = ImageFile(dir, name);
    if (file.empty()) {
        engine::Debug::LogError("LoadIcon: refused the cache path of dir \"" + dir + "\" and name \"" + name + "\"");
        if (callback) callback(nullptr, Answer::Failed);
        return true;
    }
    Request(path + name, file, std::move(callback));
    return true;
}

void LoadIcon::LoadNoticeImage(const std::string& path, const std::string& dir, Callback callback) {
    const std::string file = NoticeFile(path, dir);
    if (file.empty()) {
        engine::Debug::LogError("LoadIcon: refused the cache folder \"" + dir + "\"");
        if (callback) callback(nullptr, Answer::Failed);
        return;
    }
    Request(path, file, std::move(callback));
}

void LoadIcon::Request(const std::string& url, const std::string& file, Callback callback) {
    if (auto it = waiting_->find(file); it != waiting_->end()) {
        // Its download is under way: share its answer, never write the file twice.
        it->second.push_back(std::move(callback));
        return;
    }
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) {
        std::string error;
        if (engine::Sprite* s = SpriteFromFile(file, error, limits)) {
            if (callback) callback(s, Answer::Cache);
            return;
        }
        // A broken cache file is not an icon: fetch it again.
        engine::Debug::LogError("LoadIcon: the cached file " + file + " does not decode (" + error + "); fetching it again");
        Remove(file);
    }
    Download(url, file, std::move(callback));
}

void LoadIcon::Download(const std::string& url, const std::string& file, Callback callback) {
    auto waiting = waiting_;
    (*waiting)[file].push_back(std::move(callback));
    ++downloads_;
    const engine::ImageLimits lim = limits;
    auto task = std::make_shared<net::HttpTask>();
    task->UrlList = {url};
    task->SavePath = file;
    task->RetryMax = 1;
    // Every waiting callback once, then the entry goes (before the calls, so
    // a callback may ask again).
    auto answerAll = [waiting, file](engine::Sprite* s, Answer a) {
        auto it = waiting->find(file);
        if (it == waiting->end()) return;
        std::vector<Callback> cbs = std::move(it->second);
        waiting->erase(it);
        for (auto& cb : cbs)
            if (cb) cb(s, a);
    };
    task->FinishedHandler = [answerAll, file, lim](net::HttpTask&, int32_t, const std::string&, int32_t) {
        std::string error;
        engine::Sprite* s = SpriteFromFile(file, error, lim);
        if (!s) {
            engine::Debug::LogError("LoadIcon: the downloaded file " + file + " does not decode: " + error);
            Remove(file);
        }
        answerAll(s, Answer::Download);
        return true;
    };
    task->ErrorHandler = [answerAll, file](net::HttpTask&, const net::HttpOutcome& http) {
        Remove(file);
        core::Logman::Log("ErrorCode:" + std::to_string(static_cast<int>(http.Status)) + ", ErrorInfo:" + http.Message +
                          ", stateCode:" + std::to_string(http.StatusCode));
        answerAll(nullptr, Answer::Failed);
    };
    core::ThreadPool::Instance().AddTask(task);
}

}  // namespace vaskor::ui
