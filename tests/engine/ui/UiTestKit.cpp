/*
 * Builds the scene the UI tests share, turns canvas points into pointer events and measures
 * recorded geometry. The pointer helpers convert a point to the screen, inject one event and step
 * one frame, so an event is handled before the next arrives. Submitted geometry is kept as
 * separate triangles, which the area and centroid sums weight by the same function.
 */
#include "UiTestKit.hpp"

#include <cmath>

#include "engine/system/Input.hpp"

namespace uitest {

using engine::Vector2;

// The size is stored as sizeDelta, so it is the real size only while the anchors stay together;
// once a test spreads them it is added to the parent's span.
engine::GameObject& MakeElement(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    engine::RectTransform& rect = engine::EnsureRectTransform(object);
    rect.sizeDelta(size);
    rect.anchoredPosition(position);
    return object;
}

UiFixture::UiFixture() {
    engine::Screen::SetSize(1920, 1080);
    canvasObject = &engine::GameObject::Create("Canvas");
    canvas = &engine::AddCanvas(*canvasObject);
}

// The screen size is static state that outlives the fixture, so it is set to 1280 x 720 again for
// whatever runs next.
UiFixture::~UiFixture() { engine::Screen::SetSize(1280, 720); }

// Reads the screen size on each call, so points still land correctly after a test has changed it.
Vector2 UiFixture::ToScreen(Vector2 canvasPoint) const {
    return engine::Canvas::CanvasToScreen(engine::Screen::width(), engine::Screen::height()).Apply(canvasPoint);
}

void UiFixture::Down(Vector2 canvasPoint) {
    engine::Input::InjectDown(ToScreen(canvasPoint));
    Frame();
}

void UiFixture::Move(Vector2 canvasPoint) {
    engine::Input::InjectMove(ToScreen(canvasPoint));
    Frame();
}

void UiFixture::Up(Vector2 canvasPoint) {
    engine::Input::InjectUp(ToScreen(canvasPoint));
    Frame();
}

void RecordingBackend::SubmitGeometry(std::span<const engine::Vertex> vertices, std::span<const int> indices,
                                      engine::TextureId, engine::BlendMode) {
    // Three indices make a triangle, and an incomplete group at the end is dropped. Triangles are
    // added to those of earlier calls.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        triangles.push_back({vertices[static_cast<std::size_t>(indices[i])],
                             vertices[static_cast<std::size_t>(indices[i + 1])],
                             vertices[static_cast<std::size_t>(indices[i + 2])]});
    }
}

namespace {
// The absolute value makes the winding irrelevant. A triangle of area 50 with corner alphas 255,
// 255 and 0 counts as 50 * 2/3 = 33.3.
float WeightedArea(const RecordingBackend::Triangle& t) {
    const Vector2 ab = t.b.position - t.a.position;
    const Vector2 ac = t.c.position - t.a.position;
    const float area = std::fabs(ab.x * ac.y - ab.y * ac.x) * 0.5f;
    const float alpha = (t.a.color.a + t.b.color.a + t.c.color.a) / (3.0f * 255.0f);
    return area * alpha;
}
}  // namespace

float RecordingBackend::CoveredArea() const {
    float sum = 0.0f;
    for (const Triangle& t : triangles) sum += WeightedArea(t);
    return sum;
}

Vector2 RecordingBackend::CoveredCentroid() const {
    float sum = 0.0f;
    Vector2 weighted;
    for (const Triangle& t : triangles) {
        const float w = WeightedArea(t);
        weighted += (t.a.position + t.b.position + t.c.position) / 3.0f * w;
        sum += w;
    }
    // With nothing visible the sum is 0, and the origin is returned instead of dividing by it.
    return sum > 0.0f ? weighted / sum : Vector2{};
}

}  // namespace uitest
