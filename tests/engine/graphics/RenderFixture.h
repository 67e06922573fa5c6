#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "engine/assets/ImageData.h"
#include "engine/graphics/GlWindow.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UISystem.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{

// The offscreen window the render tests share, closed when the test program's tests are over.
class SharedWindow : public ::testing::Environment
{
public:
    void Open(int width, int height)
    {
        GlWindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.offscreen = true;
        settings.resizable = false;
        settings.vsync = false;
        std::string error;
        window = GlWindow::Open(settings, error);
        if (window == nullptr)
            std::cerr << error << '\n';
    }
    void TearDown() override { window.reset(); }

    std::unique_ptr<GlWindow> window;
};

// A headless world drawn for real: an OpenGL context from SDL's offscreen video driver (Mesa's
// software rasteriser), the input system reporting a screen the size of the frame, the UI and the
// renderer. Frames are read back as pixels.
class RenderFixture : public WorldFixture
{
public:
    static constexpr int WIDTH = 160;
    static constexpr int HEIGHT = 120;

protected:
    void SetUp() override
    {
        ASSERT_NE(Window(), nullptr) << "no offscreen OpenGL context";
        WorldFixture::SetUp();
    }
    // One context for the whole test program, closed after its last test (before the program
    // exits, so the GL driver's threads are gone by the leak check at exit).
    static GlWindow* Window()
    {
        static SharedWindow* shared = []
        { return static_cast<SharedWindow*>(::testing::AddGlobalTestEnvironment(new SharedWindow())); }();
        if (shared->window == nullptr)
            shared->Open(WIDTH, HEIGHT);
        return shared->window.get();
    }
    void AddSystems(World& world) override
    {
        auto& input = world.AddSystem<InputSystem>();
        InputEvent resize;
        resize.type = InputEvent::Type::ScreenResize;
        resize.delta = Vector2(WIDTH, HEIGHT);
        input.GetScript()->Queue(resize);
        world.AddSystem<UISystem>();
        render = &world.AddSystem<RenderSystem>();
        render->SetTargetSize(WIDTH, HEIGHT);
    }

    // Steps one frame and reads it back.
    ImageData Frame()
    {
        Step();
        return render->Capture();
    }

    struct Pixel
    {
        int r, g, b;
    };
    // The pixel at screen coordinates (origin bottom-left, as the camera counts them).
    static Pixel At(const ImageData& image, float x, float y)
    {
        const int column = std::clamp(static_cast<int>(x), 0, image.width - 1);
        const int row = std::clamp(image.height - 1 - static_cast<int>(y), 0, image.height - 1);
        const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(row) * image.width + column) * 4];
        return {p[0], p[1], p[2]};
    }
    static bool Near(Pixel p, int r, int g, int b, int tolerance = 40)
    {
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
               std::abs(p.b - b) <= tolerance;
    }

    Camera& MakeCamera(Vector3 position, Vector3 lookAt, Color background = Color::Black())
    {
        GameObject* object = Create("Camera");
        object->GetTransform().SetPosition(position);
        object->GetTransform().LookAt(lookAt);
        auto* camera = object->AddComponent<Camera>();
        camera->backgroundColor = background;
        return *camera;
    }
    MeshRenderer& MakeShape(MeshRenderer::Shape shape, Vector3 position, Vector3 scale, Material* material)
    {
        GameObject* object = Create("Shape");
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetLocalScale(scale);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->shape = shape;
        renderer->material.asset = Ref<Material>(material);
        return *renderer;
    }
    static std::unique_ptr<Material> Unlit(Color color)
    {
        auto material = std::make_unique<Material>();
        material->baseColor = color;
        material->unlit = true;
        return material;
    }

    RenderSystem* render = nullptr;
};

} // namespace Engine::Testing
