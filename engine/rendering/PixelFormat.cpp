/*
 * Describes how each uncompressed and PVRTC pixel format is handed to GL. One table, built on
 * first use, maps a format to its GL enums, bits per pixel and two flags, and each lookup returns
 * a pointer into that table or null.
 */
#include "engine/rendering/PixelFormat.h"

namespace engine {

namespace {

// The GL enums of the table, by value, so that this file needs no GL header.
constexpr uint32_t kGLUnsignedByte = 0x1401;
constexpr uint32_t kGLAlpha = 0x1906;
constexpr uint32_t kGLRGB = 0x1907;
constexpr uint32_t kGLRGBA = 0x1908;
constexpr uint32_t kGLLuminance = 0x1909;
constexpr uint32_t kGLLuminanceAlpha = 0x190A;
constexpr uint32_t kGLUnsignedShort4444 = 0x8033;
constexpr uint32_t kGLUnsignedShort5551 = 0x8034;
constexpr uint32_t kGLBGRA = 0x80E1;
constexpr uint32_t kGLUnsignedShort565 = 0x8363;
constexpr uint32_t kGLCompressedRGBPVRTC4 = 0x8C00;
constexpr uint32_t kGLCompressedRGBPVRTC2 = 0x8C01;
constexpr uint32_t kGLCompressedRGBAPVRTC4 = 0x8C02;
constexpr uint32_t kGLCompressedRGBAPVRTC2 = 0x8C03;

// Compressed rows put this in their second and third slots, because a compressed upload takes only
// the first enum.
constexpr uint32_t kNone = PixelFormatInfo::kNoGLEnum;

PixelFormatInfoMap buildTable() {
    return {
        {PixelFormat::BGRA8888, {kGLBGRA, kGLBGRA, kGLUnsignedByte, 32, false, true}},
        {PixelFormat::RGBA8888, {kGLRGBA, kGLRGBA, kGLUnsignedByte, 32, false, true}},
        {PixelFormat::RGB888, {kGLRGB, kGLRGB, kGLUnsignedByte, 24, false, false}},
        {PixelFormat::RGB565, {kGLRGB, kGLRGB, kGLUnsignedShort565, 16, false, false}},
        {PixelFormat::A8, {kGLAlpha, kGLAlpha, kGLUnsignedByte, 8, false, false}},
        {PixelFormat::I8, {kGLLuminance, kGLLuminance, kGLUnsignedByte, 8, false, false}},
        {PixelFormat::AI88, {kGLLuminanceAlpha, kGLLuminanceAlpha, kGLUnsignedByte, 16, false, true}},
        {PixelFormat::RGBA4444, {kGLRGBA, kGLRGBA, kGLUnsignedShort4444, 16, false, true}},
        {PixelFormat::RGB5A1, {kGLRGBA, kGLRGBA, kGLUnsignedShort5551, 16, false, true}},
        {PixelFormat::PVRTC4, {kGLCompressedRGBPVRTC4, kNone, kNone, 4, true, false}},
        {PixelFormat::PVRTC4A, {kGLCompressedRGBAPVRTC4, kNone, kNone, 4, true, true}},
        {PixelFormat::PVRTC2, {kGLCompressedRGBPVRTC2, kNone, kNone, 2, true, false}},
        {PixelFormat::PVRTC2A, {kGLCompressedRGBAPVRTC2, kNone, kNone, 2, true, true}},
    };
}

} // namespace

const PixelFormatInfoMap& getPixelFormatInfoMap() {
    // Built once on the first call; since C++11 that initialisation is thread-safe, and the
    // returned reference stays valid for the rest of the program.
    static const PixelFormatInfoMap table = buildTable();
    return table;
}

const PixelFormatInfo* findPixelFormatInfo(PixelFormat format) {
    const PixelFormatInfoMap& table = getPixelFormatInfoMap();
    const auto found = table.find(format);
    // Formats without a row, such as ETC, NONE or AUTO, get null; any pointer returned stays valid
    // because the table never changes.
    return found != table.end() ? &found->second : nullptr;
}

} // namespace engine
