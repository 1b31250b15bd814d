#include "engine/NativeLibrary.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "engine/Console.h"

namespace engine {

struct NativeLibrary::Symbols {
    std::mutex lock;
    std::map<std::string, void*, std::less<>> bound;
};

namespace {

struct Libraries {
    std::mutex lock;
    // Null entries remember a library that failed, so it is tried once.
    std::map<std::string, std::unique_ptr<NativeLibrary>, std::less<>> loaded;
};

Libraries& All() {
    static Libraries libs;
    return libs;
}

}  // namespace

NativeLibrary::NativeLibrary(std::string name, void* handle)
    : name_(std::move(name)), handle_(handle), symbols_(std::make_unique<Symbols>()) {}

// Loaded code may still be referenced through bound functions: never unloaded.
NativeLibrary::~NativeLibrary() = default;

NativeLibrary* NativeLibrary::Load(std::string_view name) {
    auto& libs = All();
    std::lock_guard g(libs.lock);
    if (auto it = libs.loaded.find(name); it != libs.loaded.end()) return it->second.get();
    const std::string file = "lib" + std::string(name) + ".so";
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
#ifdef VASKOR_NATIVE_DIR
    // A sanitizer's dlopen searches its own run path instead of the
    // program's, so the build's native folder is also tried by name.
    if (!handle) handle = ::dlopen((std::string(VASKOR_NATIVE_DIR) + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
    std::unique_ptr<NativeLibrary> lib;
    if (handle) {
        lib = std::make_unique<NativeLibrary>(std::string(name), handle);
    } else {
        const char* why = ::dlerror();
        Debug::LogError("NativeLibrary: cannot load " + file + ": " + (why ? why : "unknown error"));
    }
    NativeLibrary* out = lib.get();
    libs.loaded.emplace(std::string(name), std::move(lib));
    return out;
}

void* NativeLibrary::Symbol(std::string_view symbol) {
    std::lock_guard g(symbols_->lock);
    if (auto it = symbols_->bound.find(symbol); it != symbols_->bound.end()) return it->second;
    const std::string s(symbol);
    void* address = ::dlsym(handle_, s.c_str());
    if (!address) Debug::LogError("NativeLibrary " + name_ + ": no function " + s);
    symbols_->bound.emplace(s, address);
    return address;
}

}  // namespace engine
