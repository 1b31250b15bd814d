#pragma once
// What the device reports of itself: model, graphics, processor, memory,
// feature support, the system language and the format support tables.
//
// The headless engine answers from the host machine where it can (processor
// count, memory, operating system, host name, machine id) and with the
// honest capabilities of its own software stand-ins elsewhere: no GPU
// ("Null" graphics device, 0 MB graphics memory), uncompressed texture and
// render-texture formats only. Hosts and tests may override any value with
// Set(); Reset() goes back to the host's answers.

#include <string>
#include <vector>

namespace engine {

// Device languages, named as the engine names them.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
    Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish,
    Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown, Hindi
};
const char* SystemLanguageName(SystemLanguage l);

struct FormatSupport {
    std::string name;
    int value = 0;
    bool supported = false;
    bool blending = false;  // render-texture formats: blending on it is supported
};

struct DeviceInfo {
    std::string deviceModel, deviceName, deviceType = "Handheld", deviceUniqueIdentifier;
    int graphicsDeviceID = 0;
    std::string graphicsDeviceName = "Null Device", graphicsDeviceType = "Null", graphicsDeviceVendor = "none";
    int graphicsDeviceVendorID = 0;
    std::string graphicsDeviceVersion = "NULL 1.0";
    int graphicsMemorySize = 0;
    bool graphicsMultiThreaded = false;
    int graphicsShaderLevel = 35;
    bool graphicsUVStartsAtTop = false;
    int maxCubemapSize = 4096, maxTextureSize = 8192;
    std::string npotSupport = "Full";
    std::string operatingSystem, operatingSystemFamily = "Linux";
    int processorCount = 1, processorFrequency = 0;
    std::string processorType;
    int supportedRenderTargetCount = 1;
    bool supports2DArrayTextures = false, supports3DRenderTextures = false, supports3DTextures = false;
    bool supportsAccelerometer = false, supportsAsyncCompute = false, supportsAudio = false, supportsComputeShaders = false;
    bool supportsCubemapArrayTextures = false, supportsGPUFence = false, supportsGyroscope = false;
    bool supportsImageEffects = true, supportsInstancing = true, supportsLocationService = false;
    bool supportsMotionVectors = false, supportsMultisampledTextures = false, supportsRawShadowDepthSampling = false;
    bool supportsRenderToCubemap = false, supportsShadows = true, supportsSparseTextures = false;
    bool supportsTextureWrapMirrorOnce = true, supportsVibration = false;
    int systemMemorySize = 0;  // MB
    bool usesReversedZBuffer = false;
    std::string copyTextureSupport = "Basic";
    SystemLanguage systemLanguage = SystemLanguage::English;
};

struct SystemInfo {
    static const DeviceInfo& Get();
    static void Set(DeviceInfo info);
    static void Reset();
    static SystemLanguage systemLanguage() { return Get().systemLanguage; }

    // Every render-texture format of the engine, in enumeration order.
    static const std::vector<FormatSupport>& renderTextureFormats();
    // Every texture format of the engine, in enumeration order (values
    // 54..61 are the obsolete duplicates that callers skip).
    static const std::vector<FormatSupport>& textureFormats();
};

}  // namespace engine
