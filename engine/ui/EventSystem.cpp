#include "engine/ui/EventSystem.hpp"

#include <algorithm>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/system/Input.hpp"
#include "engine/ui/CanvasRegistry.hpp"

namespace engine {
namespace {

template <class Handler>
std::vector<Handler*> HandlersOn(GameObject& object) {
    std::vector<Handler*> out;
    for (const auto& component : object.components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component.get())) out.push_back(handler);
    }
    return out;
}

// The object itself when it handles the event, else its nearest ancestor that does.
template <class Handler>
GameObject* ReceiverFor(GameObject* start) {
    for (GameObject* object = start; object;
         object = object->transform().parent() ? &object->transform().parent()->gameObject() : nullptr) {
        if (!HandlersOn<Handler>(*object).empty()) return object;
    }
    return nullptr;
}

template <class Handler, class Call>
void Send(GameObject* receiver, Call call) {
    if (!receiver || !receiver->alive()) return;
    // Collected first: a handler may add or remove components of its own object.
    for (Handler* handler : HandlersOn<Handler>(*receiver)) call(*handler);
}

std::vector<Ref<GameObject>> ChainOf(GameObject* hit) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(&t->gameObject());
    return chain;
}

}  // namespace

void EventSystem::PressWorld(Vector2 screenPosition) {
    if (worldPressHandler) {
        worldPressHandler(screenPosition);
        return;
    }
    const Renderer* renderer = runtime_.FindModule<Renderer>();
    if (!renderer) return;
    std::vector<Camera*> cameras = renderer->cameras();
    // The camera drawn last is on top; a camera that draws no layer (a bar painter) sees nothing to press.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const Camera& camera = **it;
        if (camera.cullingMask() == 0 || !camera.pixelRect().Contains(screenPosition)) continue;
        const Vector3 world = camera.ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0.0f});
        Collider2D* collider = Physics2D::OverlapPoint(world.xy(), camera.cullingMask());
        if (!collider) continue;
        GameObject& object = collider->gameObject();
        std::vector<Behaviour*> receivers;
        for (const auto& component : object.components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (behaviour && behaviour->isActiveAndEnabled()) receivers.push_back(behaviour);
        }
        for (Behaviour* behaviour : receivers) behaviour->OnPointerDown();
        return;
    }
}

EventSystem& EventSystem::current() { return Runtime::Current().Module<EventSystem>(); }

GameObject* EventSystem::hovered() const { return hoverChain_.empty() ? nullptr : hoverChain_.front().get(); }

GameObject* EventSystem::RaycastAt(Vector2 screenPoint) {
    return runtime_.Module<CanvasRegistry>().Raycast(screenPoint);
}

void EventSystem::PreUpdate() {
    const Vector2 position = Input::pointerPosition();
    const bool down = Input::GetPointerDown();
    const bool up = Input::GetPointerUp();
    const bool held = Input::GetPointer();
    // Kept through the frame of the release, so a press that began on a button is still known as one then.
    if (!pressActive_ && !down) pressStartedOverUI_ = false;

    // Hit-testing walks every canvas; a pointer that did nothing keeps what it was over. An element that went
    // away under it is looked for again.
    GameObject* hit = hovered();
    const bool hoverGone = !hoverChain_.empty() && (!hit || !hit->activeInHierarchy());
    if (!hoverKnown_ || down || up || position != lastPosition_ || hoverGone) hit = RaycastAt(position);
    hoverKnown_ = true;
    pointerOverUI_ = hit != nullptr;

    PointerEventData data;
    data.position = position;
    data.delta = position - lastPosition_;
    data.currentObject = hit;
    lastPosition_ = position;

    UpdateHover(hit, data);
    // Both edges in one frame: held at the end means the old press ended and a new one began; otherwise it was
    // a tap that began and ended within the frame.
    if (down && up && held) {
        if (pressActive_) Release(hit, data);
        Press(hit, data);
    } else {
        if (down) Press(hit, data);
        if (pressActive_ && held) Drag(data);
        if (up && pressActive_) Release(hit, data);
    }
}

void EventSystem::UpdateHover(GameObject* hit, PointerEventData& data) {
    std::vector<Ref<GameObject>> chain = ChainOf(hit);
    const auto inChain = [](const std::vector<Ref<GameObject>>& c, GameObject* object) {
        return std::any_of(c.begin(), c.end(), [&](const Ref<GameObject>& r) { return r.get() == object; });
    };
    // Leaving: every previously hovered object that is not an ancestor-or-self of the new element, innermost first.
    for (const Ref<GameObject>& old : hoverChain_) {
        GameObject* object = old.get();
        if (!object || inChain(chain, object)) continue;
        Send<IPointerExitHandler>(object, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Entering: outermost first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* object = it->get();
        if (!object || inChain(hoverChain_, object)) continue;
        Send<IPointerEnterHandler>(object, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
    hoverChain_ = std::move(chain);
}

void EventSystem::Press(GameObject* hit, PointerEventData& data) {
    CancelPress();
    pressActive_ = true;
    pressPosition_ = data.position;
    data.pressPosition = data.position;
    pressStartedOverUI_ = hit != nullptr;
    if (!hit) {
        PressWorld(data.position);
        return;
    }
    pressedObject_ = hit;
    data.pressedObject = hit;
    GameObject* downReceiver = ReceiverFor<IPointerDownHandler>(hit);
    upReceiver_ = ReceiverFor<IPointerUpHandler>(hit);
    clickReceiver_ = ReceiverFor<IPointerClickHandler>(hit);
    dragReceiver_ = ReceiverFor<IDragHandler>(hit);
    eligibleForClick_ = true;
    Send<IPointerDownHandler>(downReceiver, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Drag(PointerEventData& data) {
    GameObject* receiver = dragReceiver_.get();
    if (!receiver) return;
    data.pressPosition = pressPosition_;
    data.pressedObject = pressedObject_.get();
    if (!dragging_) {
        if (Vector2::Distance(data.position, pressPosition_) < dragThresholdPixels) return;
        dragging_ = true;
        data.dragging = true;
        // The drag takes the press over: the element it began on is let go without a click.
        if (upReceiver_.get() && upReceiver_.get() != receiver) {
            Send<IPointerUpHandler>(upReceiver_.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            upReceiver_.reset();
        }
        eligibleForClick_ = false;
        Send<IBeginDragHandler>(receiver, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        Send<IDragHandler>(receiver, [&](IDragHandler& h) { h.OnDrag(data); });
        return;
    }
    data.dragging = true;
    if (data.delta.x == 0.0f && data.delta.y == 0.0f) return;
    Send<IDragHandler>(receiver, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(GameObject* hit, PointerEventData& data) {
    data.pressPosition = pressPosition_;
    data.pressedObject = pressedObject_.get();
    data.dragging = dragging_;
    Send<IPointerUpHandler>(upReceiver_.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickTarget = clickReceiver_.get();
    if (eligibleForClick_ && clickTarget && ReceiverFor<IPointerClickHandler>(hit) == clickTarget) {
        Send<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (dragging_) {
        Send<IEndDragHandler>(dragReceiver_.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    CancelPress();
}

void EventSystem::CancelPress() {
    pressActive_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
    pressedObject_.reset();
    upReceiver_.reset();
    clickReceiver_.reset();
    dragReceiver_.reset();
}

}  // namespace engine
