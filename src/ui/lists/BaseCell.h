#pragma once
// The records of a recycling list's cells: which data item (0-based
// `_index`) a cell object shows and where (`_pos`, its anchored position).
// Setting the index or the object renames the object to the index's decimal
// text, so a screen's hierarchy shows which item each copy holds.

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace vaskor::ui {

class TweenController;

class BaseCell {
public:
    virtual ~BaseCell() = default;

    int Index() const { return _index; }
    void SetIndex(int index);
    engine::Vector2 Pos() const { return _pos; }
    // Stores the position and moves the object's rectangle there.
    void SetPos(engine::Vector2 pos);
    engine::GameObject* CellObj() const { return _cellObj.get(); }
    void SetCellObj(engine::GameObject* obj);
    engine::ui::RectTransform* CellRtf() const { return _cellRtf.get(); }

    virtual void OnSubSetPos() {}
    virtual void SetName();

    // The object's tween controller, added (with a canvas group for the
    // alpha tween) when it has none; cached.
    TweenController* GetTween();
    // Ends the cached tween's component play now and forgets it.
    void StopNormalTween();
    // Stops the tween and lets go of the object.
    void Clear();

protected:
    int _index = 0;
    engine::Vector2 _pos;
    engine::Ref<engine::GameObject> _cellObj;
    engine::Ref<engine::Component> _tweenController;
    engine::Ref<engine::ui::RectTransform> _cellRtf;
};

// A cell record that may sit under a title (`TitleIndex` 0 or more): its
// object is then named "<title>_<index>".
class CellInfo : public BaseCell {
public:
    int TitleIndex() const { return _titleIndex; }
    void SetTitleIndex(int titleIndex);
    void SetName() override;

private:
    int _titleIndex = -1;
};

}  // namespace vaskor::ui
