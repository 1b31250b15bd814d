#pragma once
// The grass component's console texts, as the tools that read the logs
// expect them (byte for byte, mis-decoded characters included).

namespace vaskor::worldmap::grass_text {

// Prefix of a failed instanced draw; the error's message follows directly.
inline constexpr const char* kDrawError = "-----------------µ±Ç°²ÄÖÊ³öÏÖÊµÀý»¯ÅÐ¶Ï´íÎó";
// Bake: the number of planted grass objects.
inline constexpr const char* kBakeObjects = "���決��������{0}";
inline constexpr const char* kBakeSizes = "wide:{0},height:{1}--arrayWide:{2},arrayHeigth:{3}";
// Bake: non-empty cells and the placement indices in them.
inline constexpr const char* kBakeCounts = "���ƣ�{0}դ�������ݣ���������Ϊ��{1}";

}  // namespace vaskor::worldmap::grass_text
