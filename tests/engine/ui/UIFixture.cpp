/*
 * Builds a small UI scene for tests and drives it with scripted pointer input. SetUp makes the
 * event system first and the canvas after it, each followed by a frame. The mouse helpers write to
 * the input script and then step the world, so a test can check the outcome as soon as they
 * return. The fake scene query stands apart and intersects a ray with listed boxes.
 */
#include "tests/engine/ui/UIFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsLayers.h"

namespace Engine::Testing
{

int FakeSceneQuery::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                            std::span<ScenePointerHit> hits) const
{
    std::vector<ScenePointerHit> found;
    for (const Box& box : boxes)
    {
        if ((layerMask & LayerBit(box.layer)) == 0 || !box.object->IsActiveInHierarchy())
            continue;
        // Slab test.
        float tMin = 0.0f;
        // The ray is inside the box between tMin and tMax. Starting tMin at 0 drops boxes behind
        // the origin and gives distance 0 to a ray that begins inside one.
        float tMax = maxDistance;
        bool miss = false;
        for (int axis = 0; axis < 3 && !miss; ++axis)
        {
            const float o = ray.origin[axis];
            const float d = ray.direction[axis];
            if (std::fabs(d) < 1e-8f)
            {
                // A ray parallel to these two faces never crosses them, so it misses unless its
                // origin lies between them; dividing by d could give infinity or NaN.
                miss = o < box.min[axis] || o > box.max[axis];
                continue;
            }
            float t1 = (box.min[axis] - o) / d;
            float t2 = (box.max[axis] - o) / d;
            if (t1 > t2)
                std::swap(t1, t2);
            tMin = std::max(tMin, t1);
            tMax = std::min(tMax, t2);
            miss = tMin > tMax;
        }
        if (miss)
            continue;
        found.push_back(ScenePointerHit{box.object, tMin, ray.GetPoint(tMin), Vector3::Back()});
    }
    std::sort(found.begin(), found.end(),
              [](const ScenePointerHit& a, const ScenePointerHit& b) { return a.distance < b.distance; });
    // The sort comes before this cut, so a short span keeps the nearest hits: with five found and
    // room for two, the two closest are returned.
    const std::size_t count = std::min(found.size(), hits.size());
    std::copy_n(found.begin(), count, hits.begin());
    return static_cast<int>(count);
}

void UIFixture::AddSystems(World& world)
{
    input = &world.AddSystem<InputSystem>();
    ui = &world.AddSystem<UISystem>();
}

void UIFixture::SetUp()
{
    WorldFixture::SetUp();
    Script().SetScreenSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    GameObject* events = GetWorld().CreateGameObject("EventSystem");
    eventSystem = events->AddComponent<EventSystem>();
    module = events->AddComponent<StandaloneInputModule>();
    Step();
    canvas = MakeCanvas("Canvas");
    Step();
}

Canvas* UIFixture::MakeCanvas(std::string_view name, int sortingOrder)
{
    GameObject* object = GetWorld().CreateGameObjectWith<RectTransform>(name);
    Canvas* made = object->AddComponent<Canvas>();
    made->sortingOrder = sortingOrder;
    object->AddComponent<GraphicRaycaster>();
    return made;
}

GameObject* UIFixture::MakeRect(Transform& parent, std::string_view name, Rect screenRect)
{
    GameObject* object = GetWorld().CreateGameObjectWith<RectTransform>(name, &parent);
    auto& rect = static_cast<RectTransform&>(object->GetTransform());
    // With both anchors and the pivot at the lower left, the size delta is the size itself and the
    // anchored position is the offset from the parent's lower left corner.
    rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect.SetPivot(Vector2::Zero());
    rect.SetSizeDelta(screenRect.Size());
    rect.SetAnchoredPosition(screenRect.Position());
    return object;
}

Image* UIFixture::MakeImage(Transform& parent, std::string_view name, Rect screenRect)
{
    return MakeRect(parent, name, screenRect)->AddComponent<Image>();
}

void UIFixture::MoveMouse(Vector2 position)
{
    Script().MoveMouse(position);
    Step();
}

void UIFixture::PressMouse(Vector2 position, int button)
{
    Script().MoveMouse(position);
    Script().PressMouseButton(button);
    Step();
}

void UIFixture::ReleaseMouse(Vector2 position, int button)
{
    Script().MoveMouse(position);
    Script().ReleaseMouseButton(button);
    Step();
}

void UIFixture::ClickMouse(Vector2 position, int button)
{
    // Press and release each step once, so a click takes two frames.
    PressMouse(position, button);
    ReleaseMouse(position, button);
}

} // namespace Engine::Testing
