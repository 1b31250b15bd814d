#include "app/InputReplay.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/PanelConsole.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "ui/VkInputField.h"

namespace vaskor::app {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool ParseFloat(std::string_view s, float& out) {
    s = Trim(s);
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

bool ParseTwo(std::string_view s, float& a, float& b) {
    s = Trim(s);
    const size_t sp = s.find_first_of(" \t");
    return sp != std::string_view::npos && ParseFloat(s.substr(0, sp), a) && ParseFloat(s.substr(sp + 1), b);
}

// Keys a replay may press; Return and Backspace act on the focused field.
constexpr std::pair<std::string_view, engine::KeyCode> kKeys[] = {
    {"Escape", engine::KeyCode::Escape}, {"Space", engine::KeyCode::Space}, {"Minus", engine::KeyCode::Minus},
    {"Equals", engine::KeyCode::Equals}, {"Alpha0", engine::KeyCode::Alpha0}, {"F1", engine::KeyCode::F1},
    {"F2", engine::KeyCode::F2},         {"F3", engine::KeyCode::F3},
};

bool KnownKey(std::string_view name) {
    if (name == "Return" || name == "Backspace") return true;
    for (const auto& [n, k] : kKeys)
        if (n == name) return true;
    return false;
}

bool SegmentMatches(std::string_view name, std::string_view segment) {
    if (name == segment) return true;
    constexpr std::string_view kCopy = "(Clone)";
    return name.size() == segment.size() + kCopy.size() && name.substr(0, segment.size()) == segment &&
           name.substr(segment.size()) == kCopy;
}

engine::ui::InputField* FocusedField() {
    for (auto* f : engine::Engine::FindObjectsOfType<engine::ui::InputField>())
        if (f->isFocused()) return f;
    return nullptr;
}

vaskor::ui::VkInputField* FocusedVkField() {
    for (auto* f : engine::Engine::FindObjectsOfType<vaskor::ui::VkInputField>())
        if (f->isFocused()) return f;
    return nullptr;
}

bool IsSelfOrBelow(const engine::GameObject* hit, const engine::GameObject* target) {
    for (const engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == target) return true;
    return false;
}

}  // namespace

std::optional<InputReplay> InputReplay::Parse(std::string_view text, std::string* error) {
    InputReplay replay;
    int lineNo = 0;
    auto bad = [&](std::string_view line, const std::string& why) {
        if (error) *error = "input line " + std::to_string(lineNo) + ": " + std::string(line) + ": " + why;
        return std::nullopt;
    };
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        const std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++lineNo;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const size_t sp = line.find_first_of(" \t");
        const std::string_view word = line.substr(0, sp);
        const std::string_view rest = sp == std::string_view::npos ? std::string_view() : Trim(line.substr(sp + 1));
        Command c{};
        c.line = lineNo;
        c.source = std::string(line);
        using K = Command::Kind;
        if (word == "frames") {
            c.kind = K::Frames;
            int n = -1;
            const auto r = std::from_chars(rest.data(), rest.data() + rest.size(), n);
            if (rest.empty() || r.ec != std::errc() || r.ptr != rest.data() + rest.size() || n < 0)
                return bad(line, "needs a frame count (0 or more)");
            c.count = n;
        } else if (word == "wait" || word == "click") {
            c.kind = word == "wait" ? K::Wait : K::Click;
            if (rest.empty()) return bad(line, "needs an object path");
            c.text = std::string(rest);
        } else if (word == "down" || word == "move" || word == "up") {
            c.kind = word == "down" ? K::Down : word == "move" ? K::Move : K::Up;
            if (!ParseTwo(rest, c.x, c.y)) return bad(line, "needs a screen point: X Y");
        } else if (word == "scroll") {
            c.kind = K::Scroll;
            if (!ParseFloat(rest, c.y)) return bad(line, "needs a scroll amount");
        } else if (word == "key") {
            c.kind = K::Key;
            if (!KnownKey(rest)) return bad(line, "unknown key (Escape, Space, Return, Backspace, Minus, Equals, Alpha0, F1, F2, F3)");
            c.text = std::string(rest);
        } else if (word == "text") {
            c.kind = K::Text;
            // Everything after "text " as written, inner blanks included.
            const size_t at = raw.find("text") + 4;
            std::string_view typed = raw.substr(at);
            if (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t')) typed.remove_prefix(1);
            if (!typed.empty() && typed.back() == '\r') typed.remove_suffix(1);
            if (typed.empty()) return bad(line, "needs the text to type");
            c.text = std::string(typed);
        } else {
            return bad(line, "unknown command (frames, wait, click, down, move, up, scroll, key, text)");
        }
        replay.commands_.push_back(std::move(c));
    }
    return replay;
}

std::optional<InputReplay> InputReplay::Load(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read the input file " + file;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), error);
}

engine::GameObject* InputReplay::FindActive(std::string_view path) {
    std::vector<std::string_view> segments;
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (segments.empty()) return nullptr;
    engine::GameObject* best = nullptr;
    for (engine::GameObject* go : engine::Engine::AllGameObjects()) {
        if (!go->activeInHierarchy()) continue;
        const engine::Transform* t = go->transform();
        bool match = true;
        for (auto seg = segments.rbegin(); seg != segments.rend(); ++seg, t = t->parent()) {
            if (!t || !SegmentMatches(t->gameObject()->name(), *seg)) {
                match = false;
                break;
            }
        }
        if (match && (!best || go->GetInstanceID() > best->GetInstanceID())) best = go;
    }
    return best;
}

void InputReplay::Fail(const Command& c, const std::string& why) {
    status_ = Status::Failed;
    failure_ = "input line " + std::to_string(c.line) + ": " + c.source + ": " + why;
}

void InputReplay::Abandon() {
    if (status_ != Status::Running || next_ >= commands_.size()) return;
    Fail(commands_[next_], "the run ended before this command was done");
}

InputReplay::Status InputReplay::Step() {
    if (status_ != Status::Running) return status_;
    if (releaseKey_) {
        engine::Input::ReleaseKey(static_cast<engine::KeyCode>(releaseKey_));
        releaseKey_ = 0;
    }
    while (next_ < commands_.size()) {
        Command& c = commands_[next_];
        const double now = engine::Time::unscaledTime();
        if (started_ < 0) started_ = now;
        if (Run(c)) {
            ++next_;
            started_ = -1;
            framesLeft_ = -1;
            lastWhy_.clear();
            // A pressed key is held for one frame before anything else runs.
            if (releaseKey_) return status_;
            continue;
        }
        if (status_ == Status::Failed) return status_;
        if (c.kind != Command::Kind::Frames && now - started_ > kTimeoutSeconds)
            Fail(c, (lastWhy_.empty() ? std::string("not done") : lastWhy_) + " within 10 s of game time");
        return status_;
    }
    status_ = Status::Done;
    return status_;
}

bool InputReplay::Run(Command& c) {
    using K = Command::Kind;
    engine::ui::EventSystem* es = engine::ui::EventSystem::current();
    auto needEvents = [&]() {
        if (!es) lastWhy_ = "no event system is active";
        return es != nullptr;
    };
    switch (c.kind) {
        case K::Frames:
            if (framesLeft_ < 0) framesLeft_ = c.count;
            else --framesLeft_;
            return framesLeft_ <= 0;
        case K::Wait:
            lastWhy_ = "no active object matches " + c.text;
            return FindActive(c.text) != nullptr;
        case K::Click: {
            engine::GameObject* go = FindActive(c.text);
            if (!go) {
                lastWhy_ = "no active object matches " + c.text;
                return false;
            }
            auto* rt = go->GetComponent<engine::ui::RectTransform>();
            if (!rt) {
                lastWhy_ = HierarchyPath(go) + " has no rectangle to press";
                return false;
            }
            if (!needEvents()) return false;
            const auto corners = rt->GetWorldCorners();
            const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
            engine::ui::PointerEventData probe;
            probe.position = centre;
            std::vector<engine::ui::RaycastResult> hits;
            es->RaycastAll(probe, hits);
            if (hits.empty() || !IsSelfOrBelow(hits[0].gameObject.get(), go)) {
                lastWhy_ = HierarchyPath(go) + (hits.empty() ? " is not hit by a press at its centre"
                                                             : " is covered by " + HierarchyPath(hits[0].gameObject.get()));
                return false;
            }
            pointerX_ = centre.x;
            pointerY_ = centre.y;
            es->PointerDown(centre);
            es->PointerUp(centre);
            return true;
        }
        case K::Down:
        case K::Move:
        case K::Up:
            if (!needEvents()) return false;
            pointerX_ = c.x;
            pointerY_ = c.y;
            if (c.kind == K::Down) es->PointerDown({c.x, c.y});
            else if (c.kind == K::Move) es->PointerMove({c.x, c.y});
            else es->PointerUp({c.x, c.y});
            return true;
        case K::Scroll:
            if (!needEvents()) return false;
            es->Scroll({pointerX_, pointerY_}, {0, c.y});
            return true;
        case K::Key: {
            if (c.text == "Return" || c.text == "Backspace") {
                // The toolkit's field reads the platform's text input: its
                // on-screen keyboard, else queued key presses.
                if (ui::VkInputField* vk = FocusedVkField()) {
                    if (c.text == "Return") vk->SendReturn();
                    else if (engine::TouchScreenKeyboard* k = engine::TouchScreenKeyboard::visibleKeyboard()) k->Backspace();
                    else engine::TextInput::QueueKey(engine::keys::Backspace);
                    return true;
                }
                engine::ui::InputField* field = FocusedField();
                if (c.text == "Backspace") {
                    if (!field) lastWhy_ = "no input field has the focus";
                    if (field) field->SendBackspace();
                    return field != nullptr;
                }
                if (field) field->SendReturn();
                else if (needEvents()) es->Submit();
                else return false;
                return true;
            }
            for (const auto& [name, code] : kKeys)
                if (name == c.text) {
                    engine::Input::PressKey(code);
                    releaseKey_ = static_cast<int>(code);
                }
            return true;
        }
        case K::Text: {
            if (ui::VkInputField* vk = FocusedVkField()) {
                vk->SendText(c.text);
                return true;
            }
            engine::ui::InputField* field = FocusedField();
            if (!field) {
                lastWhy_ = "no input field has the focus";
                return false;
            }
            field->SendText(c.text);
            return true;
        }
    }
    return true;
}

}  // namespace vaskor::app
