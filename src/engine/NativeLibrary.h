#pragma once
// Native libraries loaded by name, as a player build loads the ".so" files
// shipped with the application: Load("audio-convert") opens
// "libaudio-convert.so" through the dynamic loader's search path (the
// executable's run path first) once per process, and each function is
// looked up once and kept.
//
//   static auto* fn = engine::NativeLibrary::Function<int(int)>("NSpeex", "encoder_init");
//   if (fn) fn(8);
//
// Libraries stay loaded until the process ends. Any thread.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class NativeLibrary {
public:
    // The library, loaded on first use; none (logged once) when it cannot be
    // loaded.
    static NativeLibrary* Load(std::string_view name);
    // The exported function `symbol` of library `name`; none (logged) when
    // the library or the function is missing.
    template <class F>
    static F* Function(std::string_view name, std::string_view symbol) {
        NativeLibrary* lib = Load(name);
        return lib ? reinterpret_cast<F*>(lib->Symbol(symbol)) : nullptr;
    }

    const std::string& name() const { return name_; }
    // The address of an exported symbol, looked up once; none (logged) when
    // the library does not export it.
    void* Symbol(std::string_view symbol);

    NativeLibrary(std::string name, void* handle);
    ~NativeLibrary();
    NativeLibrary(const NativeLibrary&) = delete;
    NativeLibrary& operator=(const NativeLibrary&) = delete;

private:
    struct Symbols;
    std::string name_;
    void* handle_;
    std::unique_ptr<Symbols> symbols_;
};

}  // namespace engine
