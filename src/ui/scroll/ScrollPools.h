#pragma once
// First-in first-out pools of the scroll view: idle cell objects (CellPool,
// copies of the template made under the parent) and idle cell records
// (CellInfoPool). The queue is a ring over one buffer that only grows, so a
// pool in steady use allocates nothing.

#include <memory>
#include <utility>
#include <vector>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace vaskor::ui {

template <class T>
class BasePool {
public:
    virtual ~BasePool() = default;

    // The oldest idle entity, or a new one; then SetEntity.
    T Pop() {
        T e = count_ > 0 ? Take() : CreateEntity();
        SetEntity(e);
        return e;
    }
    // ResetEntity, then queued.
    void Push(T e) {
        ResetEntity(e);
        if (count_ == ring_.size()) Grow();
        ring_[(head_ + count_) % ring_.size()] = std::move(e);
        ++count_;
    }
    size_t Count() const { return count_; }

protected:
    virtual T CreateEntity() = 0;
    virtual void SetEntity(T& e) {}
    virtual void ResetEntity(T& e) {}

private:
    T Take() {
        T e = std::move(ring_[head_]);
        ring_[head_] = T{};
        head_ = (head_ + 1) % ring_.size();
        --count_;
        return e;
    }
    void Grow() {
        std::vector<T> bigger(ring_.empty() ? 8 : ring_.size() * 2);
        for (size_t i = 0; i < count_; ++i) bigger[i] = std::move(ring_[(head_ + i) % ring_.size()]);
        ring_ = std::move(bigger);
        head_ = 0;
    }
    std::vector<T> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
};

// Cell objects: created as copies of the template under `parent`, activated
// when taken, deactivated when given back.
class CellPool : public BasePool<engine::Ref<engine::GameObject>> {
public:
    CellPool(engine::GameObject* cell, engine::Transform* parent) : cell_(cell), parent_(parent) {}
    engine::GameObject* Template() const { return cell_.get(); }
    // Copies made so far (in use and idle).
    int Created() const { return created_; }

protected:
    engine::Ref<engine::GameObject> CreateEntity() override {
        ++created_;
        auto* copy = dynamic_cast<engine::GameObject*>(engine::Instantiate(cell_.get(), parent_.get()));
        return engine::Ref<engine::GameObject>(copy);
    }
    void SetEntity(engine::Ref<engine::GameObject>& e) override {
        if (engine::GameObject* go = e.get(); go && !go->activeSelf()) go->SetActive(true);
    }
    void ResetEntity(engine::Ref<engine::GameObject>& e) override {
        if (engine::GameObject* go = e.get(); go && go->activeSelf()) go->SetActive(false);
    }

private:
    engine::Ref<engine::GameObject> cell_;
    engine::Ref<engine::Transform> parent_;
    int created_ = 0;
};

template <class T>
class CellInfoPool : public BasePool<std::unique_ptr<T>> {
protected:
    std::unique_ptr<T> CreateEntity() override { return std::make_unique<T>(); }
};

}  // namespace vaskor::ui
