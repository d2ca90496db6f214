#pragma once
// Behaviours that write what happens to them into a shared journal, so tests can compare whole sequences.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Runtime.hpp"

namespace enginetest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Behaviour {
  public:
    Recorder(Journal& journal, std::string tag) : journal_(&journal), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::function<void()> onUpdate;
    int seenInAwake = -1;  // copied from `value` in Awake, to show what a builder set beforehand
    int value = 0;

  private:
    void Note(const char* hook) {
        if (std::string(hook) == "Awake") seenInAwake = value;
        journal_->push_back(tag_ + "." + hook);
    }
    Journal* journal_;
    std::string tag_;
};

/// A behaviour whose hooks run whatever the test puts in them.
class Hooks : public engine::Behaviour {
  public:
    void Awake() override { Run(onAwake); }
    void OnEnable() override { Run(onEnable); }
    void OnDisable() override { Run(onDisable); }
    void OnDestroy() override { Run(onDestroy); }

    std::function<void(Hooks&)> onAwake, onEnable, onDisable, onDestroy;

  private:
    void Run(const std::function<void(Hooks&)>& fn) {
        if (fn) fn(*this);
    }
};

}  // namespace enginetest
