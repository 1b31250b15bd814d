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

// A texture saved by the grass tools.
inline constexpr const char* kPngSaved = "png ���ɳɹ�����";
// Showing or hiding the authoring objects failed.
inline constexpr const char* kDisplayError =
    "只在从运行状态回到默认态，并且此时inspector刚好打开时，才会报错，在点击editor进行编辑就可以恢复";

}  // namespace vaskor::worldmap::grass_text
