#pragma once

namespace Engine
{

// Implemented by components that want to hear when a renderer of their object starts or stops
// being drawn. After a frame is drawn: OnBecameVisible once some camera drew the renderer (its
// layer in the camera's culling mask, its bounds inside the camera's view) when none did in the
// frame before; OnBecameInvisible once no camera draws it any more (also when the renderer is
// disabled). A world that draws nothing (headless) never makes anything visible. Disabled
// components and components of inactive objects are not called.
class IVisibilityHandler
{
public:
    virtual ~IVisibilityHandler() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

} // namespace Engine
