#pragma once

#include <LinearMath/btTransform.h>

#include "engine/physics/ColliderShape.h"

class btConvexShape;

namespace Engine
{

class PhysicsShape;

// Exact geometry tests used by the queries and the trigger pass. Everything is in world space;
// a mesh is tested in its own frame. Bullet's margins play no part: spheres and capsules are a
// core (point, segment) grown by their radius, boxes and triangles have no rounding at all.
namespace ShapeTests
{

struct WorldShape
{
    ColliderShapeType type = ColliderShapeType::Sphere;
    btTransform pose;                      // centre and rotation (mesh: the object's pose)
    btVector3 halfExtents;                 // box
    btScalar radius = 0;                   // sphere, capsule
    btVector3 a, b;                        // capsule segment ends; a sphere's centre twice (world)
    const btConvexShape* convex = nullptr; // the core for GJK (box, capsule, sphere)
    const PhysicsShape* shape = nullptr;
};

// The world shape of a collider shape on an object posed at `objectPose`.
WorldShape FromShape(const PhysicsShape& shape, const btTransform& objectPose);

void Bounds(const WorldShape& shape, btVector3& min, btVector3& max);

// Nearest entry of the ray into the shape within [0, maxT]; `dir` is of unit length. A ray that
// starts inside a convex shape misses it. The normal faces the ray's origin.
bool Ray(const WorldShape& shape, const btVector3& origin, const btVector3& dir, btScalar maxT, btScalar& t,
         btVector3& normal);

// True when the two shapes touch or overlap. Two meshes never overlap.
bool Overlap(const WorldShape& first, const WorldShape& second);

// First contact of a sphere, capsule or box moved along the unit direction `dir` for up to
// `maxT` with `target`: conservative advancement on exact core distances (closed forms for
// points, segments and boxes, Bullet's GJK for the rest), accurate to SWEEP_TOLERANCE. A shape it
// already touches counts only when the motion closes in on it (then at t = 0). The normal points
// out of the target, the point lies on its surface.
bool Sweep(const WorldShape& moving, const btVector3& dir, btScalar maxT, const WorldShape& target,
           btScalar& t, btVector3& normal, btVector3& point);

inline constexpr btScalar SWEEP_TOLERANCE = btScalar(1e-4);

// Segment-segment closest points (parameters in [0, 1]); returns the squared distance.
btScalar ClosestSegmentSegment(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                               const btVector3& q2, btScalar& s, btScalar& t);
btVector3 ClosestPointOnSegment(const btVector3& p, const btVector3& a, const btVector3& b);
btVector3 ClosestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                 const btVector3& c);

} // namespace ShapeTests
} // namespace Engine
