/*
 * Maps the target's place along one segment to the head's place along another. UpdateMotor moves
 * the head, which OnCreated sets up through MotorHead, and the pose is then read from the
 * viewpoint that MotorHead gives.
 */
#include "loomwork/camera/CameraMotorTypeRailway.h"

#include "engine/math/Mathf.h"
#include "loomwork/camera/MotorHead.h"

namespace Loomwork::Camera
{

float CameraMotorTypeRailway::GetRailFraction(const Engine::Vector3& point) const
{
    // Guards the two index reads below; points after the second are ignored.
    if (targetPoints.size() < 2)
        return 0.0f;
    const Engine::Vector3 segment = targetPoints[1] - targetPoints[0];
    const float length = segment.Magnitude();
    if (length <= 0.0f)
        return 0.0f;
    // The signed length of the projection, over the segment's length.
    const float along = Engine::Vector3::Dot(point - targetPoints[0], segment) / length;
    // With the default points and a target at (2, 0, 3), the dot product is 10, so along is 2 and
    // the result 2 / 5 = 0.4. Movement across the segment changes nothing, and a target past
    // either end holds the head there.
    return Engine::Mathf::Clamp01(along / length);
}

void CameraMotorTypeRailway::OnCreated()
{
    MotorHead::Ensure(*this, cameraHead);
}

void CameraMotorTypeRailway::UpdateMotor()
{
    Engine::Transform* head = cameraHead.Get();
    if (head == nullptr)
        return;
    const float t = GetRailFraction(target.GetPosition(&GetGameObject()));
    head->SetPosition(Engine::Vector3::Lerp(GetTransform().GetPosition(), cameraEndPoint, t));
}

Engine::Vector3 CameraMotorTypeRailway::GetPosition(CameraController& camera, bool withoutSmoothing)
{
    (void)camera;
    (void)withoutSmoothing;
    return MotorHead::Viewpoint(*this, cameraHead).GetPosition();
}

Engine::Vector3 CameraMotorTypeRailway::GetDirection(CameraController& camera, bool withoutSmoothing)
{
    (void)camera;
    (void)withoutSmoothing;
    // Aims from the same viewpoint that GetPosition reports; aiming from the motor would miss once
    // the head has slid away.
    return lookAt.GetDirection(&MotorHead::Viewpoint(*this, cameraHead).GetGameObject());
}

void CameraMotorTypeRailway::Reflect(Engine::TypeBuilder<CameraMotorTypeRailway>& type)
{
    type.Name("Loomwork.Camera.CameraMotorTypeRailway")
        .Base<ICameraMotorType>()
        .Field("cameraEndPoint", &CameraMotorTypeRailway::cameraEndPoint)
        .Field("targetPoints", &CameraMotorTypeRailway::targetPoints)
        .Field("target", &CameraMotorTypeRailway::target)
        .Field("lookAt", &CameraMotorTypeRailway::lookAt)
        .Field("cameraHead", &CameraMotorTypeRailway::cameraHead);
}

} // namespace Loomwork::Camera
