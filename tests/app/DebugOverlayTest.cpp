#include <gtest/gtest.h>

#include "app/DebugOverlay.h"
#include "engine/animation/Animator.h"
#include "tests/engine/graphics/RenderFixture.h"

namespace Quillmark
{
namespace
{

using Engine::Vector3;

// The developer's overlay drawn over a real offscreen frame: a camera on black and a three-bone
// chain standing upright in front of it.
class DebugOverlayTest : public Engine::Testing::RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        camera = &MakeCamera(Vector3(0.0F, 1.0F, -4.0F), Vector3(0.0F, 1.0F, 0.0F));
        camera->GetGameObject().SetTag(Engine::Camera::MAIN_CAMERA_TAG);
        Engine::GameObject* model = Create("Model");
        hips = &Create("Hips", &model->GetTransform())->GetTransform();
        Engine::GameObject* spine = Create("Spine", hips);
        spine->GetTransform().SetLocalPosition({0.0F, 1.0F, 0.0F});
        Create("Head", &spine->GetTransform())->GetTransform().SetLocalPosition({0.0F, 1.0F, 0.0F});
        model->AddComponent<Engine::Animator>(); // its skeleton: the three bones
        overlay = std::make_unique<DebugOverlay>(Window()->Handle(), Window()->Context());
        overlay->SetVisible(true);
    }
    void TearDown() override
    {
        overlay.reset();
        RenderFixture::TearDown();
    }

    // The world's frame with the overlay drawn over it, as the window shows it.
    Engine::ImageData OverlaidFrame()
    {
        Step();
        overlay->Draw(render->Stats(), GetWorld());
        return render->Capture();
    }
    // Pixels of the bones' green (dimmed by the overlay's window where it lies over them) in the
    // screen column of world x, along the chain's height.
    int GreenAlong(const Engine::ImageData& frame, float worldX) const
    {
        const Vector3 bottom = camera->WorldToScreenPoint({worldX, 0.2F, 0.0F});
        const Vector3 top = camera->WorldToScreenPoint({worldX, 1.8F, 0.0F});
        int green = 0;
        for (int y = static_cast<int>(bottom.y); y <= static_cast<int>(top.y); ++y)
        {
            for (int dx = -1; dx <= 1; ++dx)
            {
                const Pixel p = At(frame, bottom.x + static_cast<float>(dx), static_cast<float>(y));
                green += p.g > p.r + 20 && p.g > p.b + 15 ? 1 : 0;
            }
        }
        return green;
    }

    Engine::Camera* camera = nullptr;
    Engine::Transform* hips = nullptr;
    std::unique_ptr<DebugOverlay> overlay;
};

TEST_F(DebugOverlayTest, TickedSkeletonsShowEveryBoneAsALineWhereThePoseHasItNow)
{
    const Engine::ImageData plain = OverlaidFrame();
    EXPECT_EQ(GreenAlong(plain, 0.0F), 0) << "no bones until the tick is set";

    overlay->SetShowSkeletons(true);
    const Engine::ImageData bones = OverlaidFrame();
    EXPECT_GT(GreenAlong(bones, 0.0F), 20);

    // The lines follow the bones as they move.
    hips->SetLocalPosition({1.5F, 0.0F, 0.0F});
    const Engine::ImageData moved = OverlaidFrame();
    EXPECT_EQ(GreenAlong(moved, 0.0F), 0);
    EXPECT_GT(GreenAlong(moved, 1.5F), 20);

    // A hidden overlay draws nothing of it.
    overlay->SetVisible(false);
    EXPECT_EQ(GreenAlong(OverlaidFrame(), 1.5F), 0);
}

} // namespace
} // namespace Quillmark
