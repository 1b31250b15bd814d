/*
 * An on-device log viewer that uses its own log file as its store. Start hooks handleLog to the
 * engine console, and each message is appended as a record: type number, LogMarker, time, text,
 * separator. OpenConsole reads the file back into allLogs_ and filters it by the toggles into
 * showLogs_, which the list draws through CallBack and SelectCell reads on a click. Messages
 * logged while the panel is open go to the file and show up at the next opening. inHandleLog_
 * keeps the console's own failure reports from being logged in turn.
 */
#include "ui/debug/DeviceConsole.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <nlohmann/json.hpp>

#include "core/LocalDataUtil.h"
#include "core/Logman.h"
#include "core/SocketLog.h"
#include "engine/DateTime.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/lists/UILoopList.h"

namespace vaskor::ui {

namespace {

// The writer and the reader must agree on this text to the byte, so both take it from here. It is
// built once, on first use.
const std::string& SeparatorText() {
    static const std::string s = "\r\n" + std::string(DeviceConsole::SeparatorDashes, '-') + "\r\n";
    return s;
}

// Passes null through and returns null for a missing child; SetActive accepts null too, so the two
// can be chained without checks.
engine::GameObject* Child(engine::GameObject* go, std::string_view name) {
    if (!go) return nullptr;
    engine::Transform* t = go->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

void SetActive(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// The whole text of a decimal integer, or nothing.
bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    // The end test rejects trailing characters: "12" is accepted, while for "12a" parsing stops
    // before the "a" and the result is false. A number too large for int is reported through ec.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::string_view DeviceConsole::Separator() { return SeparatorText(); }

engine::Color DeviceConsole::LogTypeColor(int type) {
    switch (type) {
        case 0:
        case 4: return {1, 0, 0, 1};
        case 2: return {1, 0.921569f, 0.015686f, 1};
        default: return engine::Color::white();
    }
}

// A new reference needs its name both in this list and in Awake.
void DeviceConsole::ApplyTemplateData(const nlohmann::json& j) {
    refs_.Read(j, {"FPS", "btnExit", "btnClear", "btnInfo", "btnError", "btnWarning", "panel", "consolePanel",
                   "detailText", "detailContent"});
}

void DeviceConsole::Awake() {
    engine::Transform* self = transform();
    refs_.Resolve(self, "FPS", FPS);
    refs_.Resolve(self, "btnExit", btnExit);
    refs_.Resolve(self, "btnClear", btnClear);
    refs_.Resolve(self, "btnInfo", btnInfo);
    refs_.Resolve(self, "btnError", btnError);
    refs_.Resolve(self, "btnWarning", btnWarning);
    refs_.Resolve(self, "panel", panel);
    refs_.Resolve(self, "consolePanel", consolePanel);
    refs_.Resolve(self, "detailText", detailText);
    refs_.Resolve(self, "detailContent", detailContent);
}

void DeviceConsole::Start() {
    gameObject()->AddComponent<core::SocketLog>();
    core::Logman::Log("***********");

    const engine::DateTime now = engine::DateTime::Now();
    try {
        const std::string dir = core::LocalDataUtil::GetFullDirectory("EditorLogs/" + now.ToString("yyyy-MM-dd"));
        // One file per start, named to the second. The time uses hyphens because Windows allows no
        // colon in file names. If creating the folder throws, path_ stays empty, and OpenWriter
        // and handleLog test for that.
        path_ = dir + "/" + now.ToString("yyyy-MM-dd HH-mm-ss") + ".txt";
        OpenWriter(false);
    } catch (const std::exception& e) {
        ReportWriteFailure(std::string("cannot create the log folder: ") + e.what());
    }

    // Installed after the writer is opened, so the first hooked message has a file to go to. The
    // callback holds this, which is why OnDestroy must remove it.
    hook_ = engine::Console::AddLogHook(
        [this](const std::string& m, const std::string& st, engine::LogType t) { handleLog(m, st, t); });

    if (engine::GameObject* p = panel.get()) list_ = p->GetComponent<UILoopList>();
    // The list gets its cell callback here, before any ShowList call asks it for cells.
    if (list_) list_->Init([this](engine::GameObject* cell, int index) { CallBack(cell, index); });

    if (auto* b = btnExit.get()) b->onClick.AddListener([this] { CloseConsole(); });
    if (auto* b = btnClear.get()) b->onClick.AddListener([this] { ClearConsole(); });
    for (engine::ui::Toggle* t : {btnInfo.get(), btnError.get(), btnWarning.get()}) {
        if (!t) continue;
        // Set before the listener is added, so switching the toggles on doesn't itself run
        // Refilter.
        t->set_isOn(true);
        t->onValueChanged.AddListener([this](bool) { Refilter(); });
    }
    if (auto* b = FPS.get()) {
        // Unlike the other buttons, this one loses the listeners it had before, leaving opening
        // the console as its action.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this] { OpenConsole(); });
    }

    if (auto* content = detailContent.get()) {
        if (engine::GameObject* t = Child(content->gameObject(), "Text"))
            oneRowText_ = engine::Ref<engine::ui::Text>(t->GetComponent<engine::ui::Text>());
        maxTextWidth_ = content->rect().width;
    }
    if (auto* t = oneRowText_.get()) {
        // A sample of one line, whose preferred height becomes the unit from which SelectCell
        // computes the detail height.
        t->set_text("一行");
        oneRowHeight_ = t->preferredHeight();
    }
    if (auto* t = detailText.get()) t->set_text("");
    // Hidden last, after the width and the line height have been measured.
    SetActive(consolePanel.get(), false);
}

void DeviceConsole::OpenWriter(bool append) {
    if (streamWrite_.is_open()) streamWrite_.close();
    // Error flags left by an earlier failed write would otherwise make the stream look broken
    // after a good open.
    streamWrite_.clear();
    if (path_.empty()) return;
    streamWrite_.open(path_, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    // A successful open re-arms the report, so a later failure is announced again.
    if (streamWrite_) failureReported_ = false;
    else ReportWriteFailure("cannot open the log file " + path_ + ": " + std::strerror(errno));
}

void DeviceConsole::ReportWriteFailure(const std::string& what) {
    // One report until the next successful open; without this, each lost entry would add another
    // error of its own.
    if (failureReported_) return;
    failureReported_ = true;
    // The report goes through the console; the guard keeps it out of the file.
    const bool was = inHandleLog_;
    inHandleLog_ = true;
    engine::Debug::LogError("DeviceConsole: " + what);
    // Puts back the earlier value instead of false, so a caller that was already guarded stays
    // guarded.
    inHandleLog_ = was;
}

void DeviceConsole::handleLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    // entry_ is one buffer reused between calls. A message raised while it is being filled is
    // dropped here, so it can't overwrite the half-built record.
    if (inHandleLog_) return;
    inHandleLog_ = true;
    const int t = static_cast<int>(type);
    entry_.clear();
    // The type number must come first and directly before LogMarker, because SplitEntry parses
    // whatever precedes the marker as an integer.
    entry_ += std::to_string(t);
    entry_ += LogMarker;
    entry_ += ' ';
    entry_ += engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss:ffff");
    entry_ += ' ';
    entry_ += message;
    // The stack trace is written for these two types only, on a new line after the message.
    if (type == engine::LogType::Error || type == engine::LogType::Exception) {
        entry_ += "\r\n";
        entry_ += stackTrace;
    }
    entry_ += SeparatorText();
    inHandleLog_ = false;
    if (!streamWrite_.is_open() || !streamWrite_) {
        ReportWriteFailure(path_.empty() ? "no log file; the entry is lost" : "cannot write " + path_);
        return;
    }
    // Flushed per entry: a crash keeps everything logged before it.
    streamWrite_.write(entry_.data(), static_cast<std::streamsize>(entry_.size()));
    streamWrite_.flush();
    if (!streamWrite_) ReportWriteFailure("cannot write " + path_ + ": " + std::strerror(errno));
}

// Undoes the format of handleLog. A record made of 2, LogMarker and " 10:00 low" gives type 2 and
// the text " 10:00 low", with the leading space kept. Text from a second marker onwards is left
// out. Without a marker, the whole record becomes the text and the type keeps the default of
// Split.
DeviceConsole::Split DeviceConsole::SplitEntry(std::string_view entry) {
    Split out;
    const size_t at = entry.find(LogMarker);
    if (at == std::string_view::npos) {
        out.text = std::string(entry);
        return out;
    }
    int type = 0;
    if (ParseInt(entry.substr(0, at), type)) out.type = type;
    std::string_view rest = entry.substr(at + LogMarker.size());
    const size_t next = rest.find(LogMarker);
    out.text = std::string(next == std::string_view::npos ? rest : rest.substr(0, next));
    return out;
}

void DeviceConsole::InsertShowLog(const std::string& log) {
    const int type = SplitEntry(log).type;
    engine::ui::Toggle* rule = type == 2 ? btnWarning.get() : type == 0 ? btnError.get() : btnInfo.get();
    // Entries whose toggle is missing from the template are not shown.
    if (rule && rule->isOn()) showLogs_.push_back(log);
}

void DeviceConsole::ShowCount(int count) {
    if (list_) list_->ShowList(count);
}

void DeviceConsole::OpenConsole() {
    isShowForceUpdateText = true;
    visible_ = true;
    SetActive(consolePanel.get(), true);

    // The writer lets go of the file before it is read, and is reopened in append mode at the end.
    if (streamWrite_.is_open()) streamWrite_.close();
    std::string body;
    if (!path_.empty()) {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        body = ss.str();
    }
    allLogs_.clear();
    const std::string& sep = SeparatorText();
    size_t from = 0;
    // Each entry runs from the end of one separator to the start of the next: if the first
    // separator is found at 50, the entry is characters 0 to 49 and the search goes on at 50 +
    // sep.size().
    for (size_t at; (at = body.find(sep, from)) != std::string::npos; from = at + sep.size())
        allLogs_.push_back(body.substr(from, at - from));
    // What follows the last separator is not an entry.

    showLogs_.clear();
    for (const std::string& log : allLogs_) InsertShowLog(log);
    ShowCount(static_cast<int>(showLogs_.size()));

    // Logging goes on in the same file; nothing of it is rewritten.
    OpenWriter(true);
}

void DeviceConsole::Refilter() {
    // Works on the entries read at the last opening. Before that, or after a clear, there is
    // nothing to filter and the list is left alone.
    if (allLogs_.empty()) return;
    showLogs_.clear();
    for (const std::string& log : allLogs_) InsertShowLog(log);
    ShowCount(static_cast<int>(showLogs_.size()));
}

void DeviceConsole::CallBack(engine::GameObject* cell, int index) {
    if (!cell) return;
    // The list passes a 1-based index while selectedIndex_ is 0-based: with selectedIndex_ 4, the
    // cell drawn for index 5 is highlighted. Doing this on each draw keeps the mark right when a
    // cell is reused for another row.
    SetActive(Child(cell, "select"), index == selectedIndex_ + 1);
    // emplace reports true only the first time a cell is seen, so a reused cell gets one click
    // listener and not one per draw. The listener takes the row from the cell's current name, not
    // from the index of this call.
    if (cellList_.emplace(cell, true).second) {
        if (auto* b = cell->GetComponent<engine::ui::Button>()) {
            engine::Ref<engine::GameObject> ref(cell);
            b->onClick.AddListener([this, ref] {
                if (engine::GameObject* c = ref.get()) SelectCell(c);
            });
        }
    }
    // Guards the index - 1 below; a cell outside the range keeps its earlier text.
    if (index < 1 || index > static_cast<int>(showLogs_.size())) return;
    Split s = SplitEntry(showLogs_[index - 1]);
    if (engine::GameObject* t = Child(cell, "Text"))
        if (auto* text = t->GetComponent<engine::ui::Text>()) {
            text->set_text(std::move(s.text));
            text->set_color(LogTypeColor(s.type));
        }
}

void DeviceConsole::SelectCell(engine::GameObject* cell) {
    int index = 0;
    // The list names its cells by their 0-based index; any other name selects nothing.
    if (!ParseInt(cell->name(), index) || index < 0 || index >= static_cast<int>(showLogs_.size())) return;
    // The old mark is cleared before the new one is set, so clicking the selected cell again
    // leaves it marked.
    if (engine::GameObject* last = lastCell_.get()) SetActive(Child(last, "select"), false);
    SetActive(Child(cell, "select"), true);
    selectedIndex_ = index;

    Split s = SplitEntry(showLogs_[index]);
    if (auto* row = oneRowText_.get()) {
        row->set_text(s.text);
        const float width = row->preferredWidth();
        // A zero-width view counts one line.
        const float lines = maxTextWidth_ > 0 ? std::ceil(width / maxTextWidth_) : 1.0f;
        if (auto* content = detailContent.get()) {
            content->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, maxTextWidth_);
            content->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, oneRowHeight_ * lines);
        }
    }
    if (auto* t = detailText.get()) {
        t->set_text(s.text);
        t->set_color(LogTypeColor(s.type));
    }
    lastCell_ = engine::Ref<engine::GameObject>(cell);
}

// Hides the panel only: the hook, the writer and the loaded entries stay, and logging goes on.
void DeviceConsole::CloseConsole() {
    isShowForceUpdateText = false;
    visible_ = false;
    SetActive(consolePanel.get(), false);
}

void DeviceConsole::ClearConsole() {
    allLogs_.clear();
    showLogs_.clear();
    ShowCount(0);
    if (auto* t = detailText.get()) t->set_text("");
    // Truncates the file as well; otherwise the next OpenConsole would read the cleared entries
    // back in.
    OpenWriter(false);
}

void DeviceConsole::OnDestroy() {
    // Comes first because the hook calls into this object, and no message may reach handleLog once
    // teardown has begun. A hook_ of 0 stands for no hook installed.
    if (hook_) engine::Console::RemoveLogHook(hook_);
    hook_ = 0;
    if (auto* sl = gameObject()->GetComponent<core::SocketLog>()) engine::Object::Destroy(sl);
    if (streamWrite_.is_open()) streamWrite_.close();
    // A console destroyed while open leaves no open console behind.
    if (visible_) isShowForceUpdateText = false;
    visible_ = false;
}

}  // namespace vaskor::ui
