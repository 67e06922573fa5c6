/*
 * Answers ray, overlap and sweep queries between spheres, capsules, boxes and triangle meshes by
 * direct geometry. FromShape turns a collider and its object's pose into a WorldShape, which Ray,
 * Overlap, Sweep and Bounds then read. Round shapes are handled as a point or segment core plus a
 * radius, so most tests reduce to a distance between cores compared with a sum of radii. Mesh
 * tests move the other shape or the ray into the mesh's frame, let Bullet's triangle tree choose
 * candidates through a callback, and rotate the resulting normal back. Nothing is shared between
 * calls; the callbacks live on the stack and gather the best result of one query.
 */
#include "engine/physics/ShapeTests.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/PhysicsWorld.h"

namespace Engine::ShapeTests
{

namespace
{

// Touching within this much counts as touching: exact comparisons would flicker with rounding.
constexpr btScalar TOUCH_TOLERANCE = btScalar(1e-5);

btVector3 ToBt(const Vector3& v)
{
    return {v.x, v.y, v.z};
}

// Gives the order in which Overlap sorts a pair, so that each mixed pair needs code for one order
// only. Meshes rank last, which makes a mesh in first place mean that both shapes are meshes.
int Rank(ColliderShapeType type)
{
    switch (type)
    {
    case ColliderShapeType::Sphere:
        return 0;
    case ColliderShapeType::Capsule:
        return 1;
    case ColliderShapeType::Box:
        return 2;
    case ColliderShapeType::Mesh:
        return 3;
    }
    return 3;
}

// Half extents of the axis-aligned box around a rotated box. Taking absolute matrix entries adds
// up the largest reach of every local axis: extents (2, 1, 1) turned 45 degrees about z give about
// (2.12, 2.12, 1).
btVector3 AbsRotate(const btMatrix3x3& basis, const btVector3& extent)
{
    const btMatrix3x3 abs = basis.absolute();
    return {abs[0].dot(extent), abs[1].dot(extent), abs[2].dot(extent)};
}

// Expects a rigid transform: the pose and the segment ends move, while radius and half extents are
// copied unscaled. The segment ends are stored apart from the pose, so both have to be moved
// together.
WorldShape Transformed(const WorldShape& shape, const btTransform& by)
{
    WorldShape out = shape;
    out.pose = by * shape.pose;
    out.a = by(shape.a);
    out.b = by(shape.b);
    return out;
}

// The distance between the cores of two convex shapes is at most ra + rb.
bool CoresWithin(const btConvexShape* a, const btTransform& xa, btScalar ra, const btConvexShape* b,
                 const btTransform& xb, btScalar rb)
{
    // GJK needs a starting direction that is not zero, and shapes with a common centre would give
    // none; any axis will do then.
    btVector3 guess = xb.getOrigin() - xa.getOrigin();
    if (guess.length2() < btScalar(1e-12))
        guess = btVector3(1, 0, 0);
    btGjkEpaSolver2::sResults result;
    if (btGjkEpaSolver2::Distance(a, xa, b, xb, guess, result))
    {
        return result.distance <= ra + rb + TOUCH_TOLERANCE;
    }
    // The cores intersect (or GJK gave up because they just touch).
    return true;
}

// The tolerance is added before squaring, so both sides compare squared lengths and no square root
// is needed. The other closed-form tests below do the same.
bool SphereSphere(const WorldShape& s, const WorldShape& o)
{
    const btScalar r = s.radius + o.radius + TOUCH_TOLERANCE;
    return (s.pose.getOrigin() - o.pose.getOrigin()).length2() <= r * r;
}

bool SphereCapsule(const WorldShape& s, const WorldShape& c)
{
    const btVector3 closest = ClosestPointOnSegment(s.pose.getOrigin(), c.a, c.b);
    const btScalar r = s.radius + c.radius + TOUCH_TOLERANCE;
    return (s.pose.getOrigin() - closest).length2() <= r * r;
}

// Works in the box's frame, where clamping the sphere's centre to the half extents gives the
// nearest point of the box. A centre inside the box is its own nearest point, so the distance is 0
// and the test passes. With half extents of 1, a centre at (3, 0, 0) clamps to (1, 0, 0), and a
// radius of 2 just touches.
bool SphereBox(const WorldShape& s, const WorldShape& box)
{
    const btVector3 local = box.pose.invXform(s.pose.getOrigin());
    btVector3 clamped = local;
    for (int i = 0; i < 3; ++i)
        clamped[i] = std::clamp(local[i], -box.halfExtents[i], box.halfExtents[i]);
    const btScalar r = s.radius + TOUCH_TOLERANCE;
    return (local - clamped).length2() <= r * r;
}

bool CapsuleCapsule(const WorldShape& c1, const WorldShape& c2)
{
    btScalar s = 0;
    btScalar t = 0;
    const btScalar d2 = ClosestSegmentSegment(c1.a, c1.b, c2.a, c2.b, s, t);
    const btScalar r = c1.radius + c2.radius + TOUCH_TOLERANCE;
    return d2 <= r * r;
}

// The rounding that has to be added to the distance between cores. A box is its own core, so it
// adds nothing even if its radius field were set.
btScalar CoreRadius(const WorldShape& shape)
{
    return shape.type == ColliderShapeType::Box ? btScalar(0) : shape.radius;
}

bool ConvexConvex(const WorldShape& a, const WorldShape& b)
{
    if (a.convex == nullptr || b.convex == nullptr)
        return false;
    return CoresWithin(a.convex, a.pose, CoreRadius(a), b.convex, b.pose, CoreRadius(b));
}

// Tests a convex shape (already in the mesh's frame) against the mesh's triangles near it.
class MeshOverlapCallback : public btTriangleCallback
{
public:
    explicit MeshOverlapCallback(const WorldShape& shapeInMeshFrame) : convex(shapeInMeshFrame) {}

    // Bullet calls this for the triangles its tree finds near the query box, with vertices in the
    // mesh's frame. The callback has no way to end the walk, so once something is found the
    // remaining calls return at once.
    void processTriangle(btVector3* triangle, int, int) override
    {
        if (found)
            return;
        const btVector3 normal = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
        // A sphere needs only the nearest point of the triangle, which spares the GJK run and the
        // triangle shape.
        if (convex.type == ColliderShapeType::Sphere)
        {
            const btVector3 c = convex.pose.getOrigin();
            const btVector3 p = ClosestPointOnTriangle(c, triangle[0], triangle[1], triangle[2]);
            const btScalar r = convex.radius + TOUCH_TOLERANCE;
            found = (p - c).length2() <= r * r;
            return;
        }
        // A triangle without area has no direction for GJK to work with.
        if (normal.length2() < btScalar(1e-14))
            return;
        btTriangleShape shape(triangle[0], triangle[1], triangle[2]);
        // Bullet gives triangle shapes a default margin; setting it to 0 keeps the triangle free
        // of rounding.
        shape.setMargin(0);
        btTransform identity;
        identity.setIdentity();
        found = CoresWithin(convex.convex, convex.pose, CoreRadius(convex), &shape, identity, 0);
    }

    bool found = false;

private:
    // Only a reference is kept, so the shape must outlive the callback. ConvexMesh ensures this by
    // declaring the local shape first.
    const WorldShape& convex;
};

// Brings the convex shape into the mesh's frame rather than moving the triangles, since the tree
// is built in that frame. The shape's bounds there select the triangles that the callback tests. A
// mesh without data overlaps nothing.
bool ConvexMesh(const WorldShape& convex, const WorldShape& mesh)
{
    const PhysicsMesh* data = mesh.shape != nullptr ? mesh.shape->Geometry().mesh.get() : nullptr;
    if (data == nullptr || data->BulletShape() == nullptr)
        return false;
    const WorldShape local = Transformed(convex, mesh.pose.inverse());
    btVector3 min;
    btVector3 max;
    Bounds(local, min, max);
    MeshOverlapCallback callback(local);
    data->BulletShape()->processAllTriangles(&callback, min, max);
    return callback.found;
}

// Solves |m + t * dir|^2 = radius^2 for the smaller root. The formula leaves out the factor
// dir.dot(dir), so dir must be of unit length. From 5 units away, aimed at the centre of a sphere
// of radius 1: c = 24, b = -5, disc = 1 and t = 4. On failure t may already hold a value beyond
// maxT, so read it only after true.
bool RaySphere(const btVector3& center, btScalar radius, const btVector3& origin, const btVector3& dir,
               btScalar maxT, btScalar& t)
{
    const btVector3 m = origin - center;
    const btScalar c = m.length2() - radius * radius;
    if (c < 0)
        return false; // starts inside
    const btScalar b = m.dot(dir);
    if (b > 0)
        return false; // starts outside and points away
    const btScalar disc = b * b - c;
    if (disc < 0)
        return false;
    // A start on the surface can give a root slightly below zero through rounding; the clamp keeps
    // t in range.
    t = std::max(btScalar(0), -b - std::sqrt(disc));
    return t <= maxT;
}

// Slab test in the box's frame: the ray is inside the box while it is between both faces on every
// axis, so the entry is the latest of the three entries and the exit the earliest of the three
// exits. A pose without scale keeps lengths, so t is the same in both frames.
bool RayBox(const WorldShape& box, const btVector3& origin, const btVector3& dir, btScalar maxT, btScalar& t,
            btVector3& normal)
{
    const btVector3 lo = box.pose.invXform(origin);
    const btVector3 ld = box.pose.getBasis().transpose() * dir;
    btScalar tEnter = -BT_LARGE_FLOAT;
    btScalar tExit = BT_LARGE_FLOAT;
    int enterAxis = -1;
    btScalar enterSign = 0;
    for (int i = 0; i < 3; ++i)
    {
        const btScalar h = box.halfExtents[i];
        // Parallel to this pair of faces, the ray either stays between them for its whole length
        // or never gets there. Dividing by the tiny component is avoided.
        if (std::fabs(ld[i]) < btScalar(1e-12))
        {
            if (lo[i] < -h || lo[i] > h)
                return false;
            continue;
        }
        const btScalar inv = btScalar(1) / ld[i];
        btScalar t1 = (-h - lo[i]) * inv;
        btScalar t2 = (h - lo[i]) * inv;
        btScalar sign = -1; // entering through the -h face
        // A ray running towards negative coordinates meets the +h face first. With h = 1, a start
        // at 5 and direction -1, t1 = 6 and t2 = 4; after the swap the entry is 4 and the normal
        // points to +1, back at the origin.
        if (t1 > t2)
        {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tEnter)
        {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
    }
    // No entry face: the ray runs inside the box. A negative entry: it starts inside (or the box
    // lies behind it).
    if (enterAxis < 0 || tEnter > tExit || tEnter < 0 || tEnter > maxT)
        return false;
    t = tEnter;
    btVector3 local(0, 0, 0);
    local[enterAxis] = enterSign;
    normal = box.pose.getBasis() * local;
    return true;
}

// Tests the ray against the cylinder around the segment and then against a sphere at each end,
// carrying the nearest hit so far in best. t is written only on a hit.
bool RayCapsule(const WorldShape& c, const btVector3& origin, const btVector3& dir, btScalar maxT,
                btScalar& t, btVector3& normal)
{
    const btScalar r = c.radius;
    // The closest point on the segment decides for the whole capsule at once, so the later steps
    // need not deal with a start inside the cylinder or an end sphere.
    const btVector3 nearest = ClosestPointOnSegment(origin, c.a, c.b);
    if ((origin - nearest).length2() < r * r)
        return false; // starts inside
    bool hit = false;
    btScalar best = maxT;
    const btVector3 axis = c.b - c.a;
    const btScalar length = axis.length();
    // A capsule whose segment has no length is a sphere. Skipping the cylinder avoids dividing by
    // zero, and the end spheres below cover the shape.
    if (length > btScalar(1e-7))
    {
        const btVector3 n = axis / length;
        const btVector3 m = origin - c.a;
        const btScalar md = m.dot(n);
        const btScalar dd = dir.dot(n);
        // Removing the parts along the axis leaves a ray against a circle of radius r in the plane
        // across the axis; qa, qb and qc are the terms of that quadratic.
        const btVector3 mp = m - n * md;
        const btVector3 dp = dir - n * dd;
        const btScalar qa = dp.length2();
        const btScalar qb = mp.dot(dp);
        const btScalar qc = mp.length2() - r * r;
        // When the ray runs along the axis, qa vanishes and the cylinder's side cannot be entered;
        // only the end spheres can be hit.
        if (qa > btScalar(1e-12))
        {
            const btScalar disc = qb * qb - qa * qc;
            if (disc >= 0)
            {
                const btScalar tc = std::max(btScalar(0), (-qb - std::sqrt(disc)) / qa);
                const btScalar y = md + dd * tc;
                if (y >= 0 && y <= length && tc <= best)
                {
                    best = tc;
                    hit = true;
                    const btVector3 p = origin + dir * tc;
                    normal = (p - (c.a + n * y)).normalized();
                }
            }
        }
    }
    // Passing best as the limit drops sphere hits that lie behind the one already found. Ties go
    // to the earlier hit, because a later one must be strictly nearer.
    for (const btVector3* end : {&c.a, &c.b})
    {
        btScalar te = 0;
        if (RaySphere(*end, r, origin, dir, best, te) && (!hit || te < best))
        {
            best = te;
            hit = true;
            normal = (origin + dir * te - *end).normalized();
        }
    }
    if (hit)
        t = best;
    return hit;
}

// Keeps the nearest triangle hit of one ray. The origin and direction are in the mesh's frame, and
// best starts as the longest allowed distance and shrinks with each accepted hit, so the order in
// which the tree reports triangles does not decide which distance wins.
class MeshRayCallback : public btTriangleCallback
{
public:
    MeshRayCallback(const btVector3& origin, const btVector3& dir, btScalar maxT)
        : o(origin), d(dir), best(maxT)
    {
    }

    void processTriangle(btVector3* tri, int, int) override
    {
        // Moeller-Trumbore, both faces.
        const btVector3 e1 = tri[1] - tri[0];
        const btVector3 e2 = tri[2] - tri[0];
        const btVector3 p = d.cross(e2);
        const btScalar det = e1.dot(p);
        // A near-zero determinant means the ray is parallel to the triangle or the triangle has no
        // area; either way the division below would be meaningless.
        if (std::fabs(det) < btScalar(1e-12))
            return;
        const btScalar inv = btScalar(1) / det;
        const btVector3 s = o - tri[0];
        const btScalar u = s.dot(p) * inv;
        // u and v are the weights of the second and third vertex. The hit lies in the triangle
        // when neither is negative and their sum is at most 1.
        if (u < 0 || u > 1)
            return;
        const btVector3 q = s.cross(e1);
        const btScalar v = d.dot(q) * inv;
        if (v < 0 || u + v > 1)
            return;
        const btScalar t = e2.dot(q) * inv;
        if (t < 0 || t > best)
            return;
        btVector3 n = e1.cross(e2).normalized();
        // Triangles are hit from both sides, so the normal is turned against the ray whatever the
        // winding.
        if (n.dot(d) > 0)
            n = -n;
        best = t;
        normal = n;
        hit = true;
    }

    btVector3 o;
    btVector3 d;
    btScalar best;
    btVector3 normal{0, 1, 0};
    bool hit = false;
};

// Finds the triangles with a shortened segment but measures them with the full ray, so the
// distance still counts from the caller's origin. The output values are written only on a hit.
bool RayMesh(const WorldShape& mesh, const btVector3& origin, const btVector3& dir, btScalar maxT,
             btScalar& t, btVector3& normal)
{
    const PhysicsMesh* data = mesh.shape != nullptr ? mesh.shape->Geometry().mesh.get() : nullptr;
    if (data == nullptr || data->BulletShape() == nullptr)
        return false;
    const btVector3 lo = mesh.pose.invXform(origin);
    const btVector3 ld = mesh.pose.getBasis().transpose() * dir;
    // Clip the (possibly endless) ray to the mesh bounds so the tree walk gets a finite segment.
    const btVector3 bmin = ToBt(data->BoundsMin()) - btVector3(1e-3F, 1e-3F, 1e-3F);
    // The bounds are widened on both sides so that a flat mesh still has some thickness and
    // rounding does not clip away a hit on its border.
    const btVector3 bmax = ToBt(data->BoundsMax()) + btVector3(1e-3F, 1e-3F, 1e-3F);
    // Narrows [t0, t1] to the part of the ray within the bounds. For a ray along +x from 0 with
    // maxT 1000 and a mesh between x = 10 and 12, it ends up as about 9.999 to 12.001. An empty
    // range means the ray misses the whole mesh.
    btScalar t0 = 0;
    btScalar t1 = maxT;
    for (int i = 0; i < 3; ++i)
    {
        if (std::fabs(ld[i]) < btScalar(1e-12))
        {
            if (lo[i] < bmin[i] || lo[i] > bmax[i])
                return false;
            continue;
        }
        btScalar a = (bmin[i] - lo[i]) / ld[i];
        btScalar b = (bmax[i] - lo[i]) / ld[i];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1)
            return false;
    }
    // The callback gets the unclipped origin and maxT; the clipped end points serve only to walk
    // the tree.
    MeshRayCallback callback(lo, ld, maxT);
    data->BulletShape()->performRaycast(&callback, lo + ld * t0, lo + ld * t1);
    if (!callback.hit)
        return false;
    t = callback.best;
    normal = mesh.pose.getBasis() * callback.normal;
    return true;
}

// Closest points between the segment p0-p1 (a point when they coincide) and the box of half
// extents h, both in the box's frame; returns the squared distance. The squared distance along the
// segment is convex and quadratic between the parameters where it crosses a face plane, so the
// minimum is found exactly piece by piece.
btScalar SegmentBoxDistance2(const btVector3& p0, const btVector3& p1, const btVector3& h,
                             btVector3& onSegment, btVector3& onBox)
{
    const btVector3 d = p1 - p0;
    // Room for both ends of the segment and at most two face crossings on each of three axes, 8 in
    // total.
    btScalar breaks[8];
    int count = 0;
    breaks[count++] = 0;
    breaks[count++] = 1;
    for (int i = 0; i < 3; ++i)
    {
        if (std::fabs(d[i]) < btScalar(1e-12))
            continue;
        for (const btScalar face : {-h[i], h[i]})
        {
            const btScalar t = (face - p0[i]) / d[i];
            if (t > 0 && t < 1)
                breaks[count++] = t;
        }
    }
    // The pieces below are taken between neighbouring values, so the breaks have to be in
    // ascending order. With so few entries an insertion sort is enough.
    for (int i = 1; i < count; ++i)
    {
        for (int j = i; j > 0 && breaks[j] < breaks[j - 1]; --j)
            std::swap(breaks[j], breaks[j - 1]);
    }
    btScalar bestT = 0;
    btScalar best = BT_LARGE_FLOAT;
    // Squared distance from the point at t to the box: each axis adds only what sticks out beyond
    // its face.
    auto value = [&](btScalar t)
    {
        btScalar sum = 0;
        for (int i = 0; i < 3; ++i)
        {
            const btScalar x = p0[i] + d[i] * t;
            const btScalar over = x > h[i] ? x - h[i] : (x < -h[i] ? x + h[i] : btScalar(0));
            sum += over * over;
        }
        return sum;
    };
    // Take the segment from (-3, 2, 0) to (3, 2, 0) and half extents of 1. The breaks are 0, 1/3,
    // 2/3 and 1. In the first piece qa = 36 and qb = -24, so t = 24 / 72 = 1/3 with a squared
    // distance of 1. The middle piece is level and gives 1 again, which is not smaller, so the
    // first minimum stays.
    for (int k = 0; k + 1 < count; ++k)
    {
        const btScalar lo = breaks[k];
        const btScalar hi = breaks[k + 1];
        // The midpoint tells which faces are exceeded on this piece; at its ends a coordinate may
        // lie exactly on a face and rounding could decide either way.
        const btScalar mid = (lo + hi) * btScalar(0.5);
        // On this piece each axis is either inside its slab or beyond one fixed face.
        btScalar qa = 0;
        btScalar qb = 0;
        for (int i = 0; i < 3; ++i)
        {
            const btScalar x = p0[i] + d[i] * mid;
            if (x > h[i] || x < -h[i])
            {
                const btScalar c = p0[i] - (x > h[i] ? h[i] : -h[i]);
                qa += d[i] * d[i];
                qb += 2 * c * d[i];
            }
        }
        btScalar t = lo;
        // Where qa is not zero the parabola's lowest point is at -qb / (2 * qa); clamping gives
        // the minimum within this piece, since the function is convex.
        if (qa > btScalar(1e-20))
            t = std::clamp(-qb / (2 * qa), lo, hi);
        else if (qb < 0)
            t = hi;
        const btScalar v = value(t);
        if (v < best)
        {
            best = v;
            bestT = t;
        }
    }
    if (count == 2 && best == BT_LARGE_FLOAT)
        bestT = 0;
    onSegment = p0 + d * bestT;
    for (int i = 0; i < 3; ++i)
        onBox[i] = std::clamp(onSegment[i], -h[i], h[i]);
    return (onSegment - onBox).length2();
}

// Tells whether the core is fully described by the ends a and b. A sphere stores its centre in
// both, so one segment routine serves both types.
bool IsPointOrSegment(ColliderShapeType type)
{
    return type == ColliderShapeType::Sphere || type == ColliderShapeType::Capsule;
}

// Result of one core distance query. The radii are not yet taken into account, so callers subtract
// them from the distance and shift the point themselves.
struct CoreContact
{
    btScalar distance = 0; // between the cores; 0 when they overlap
    btVector3 normal;      // from b towards a
    btVector3 onB;         // on b's core
};

// GJK between two convex cores, EPA when they overlap.
bool GjkCores(const btConvexShape* a, const btTransform& xa, const btConvexShape* b, const btTransform& xb,
              const btVector3& guessIn, CoreContact& out)
{
    btVector3 guess = guessIn;
    if (guess.length2() < btScalar(1e-12))
        guess = btVector3(1, 0, 0);
    btGjkEpaSolver2::sResults r;
    if (btGjkEpaSolver2::Distance(a, xa, b, xb, guess, r))
    {
        out.distance = r.distance;
        out.normal = r.normal;
        out.onB = r.witnesses[1];
        return true;
    }
    if (!btGjkEpaSolver2::Penetration(a, xa, b, xb, guess, r, false))
        return false;
    btVector3 n = -r.normal;
    if (n.length2() < btScalar(1e-12))
        return false;
    out.distance = 0;
    out.normal = n.normalized();
    out.onB = r.witnesses[1];
    return true;
}

// Core distance of `a` moved by `offset` to `b` (not a mesh): exact closed forms for points,
// segments and boxes, GJK for the rest.
bool CoreDistance(const WorldShape& a, const btVector3& offset, const WorldShape& b, const btVector3& guess,
                  CoreContact& out)
{
    if (IsPointOrSegment(a.type))
    {
        const btVector3 a0 = a.a + offset;
        const btVector3 a1 = a.b + offset;
        btVector3 onA;
        bool solved = false;
        if (IsPointOrSegment(b.type))
        {
            btScalar s = 0;
            btScalar t = 0;
            ClosestSegmentSegment(a0, a1, b.a, b.b, s, t);
            onA = a0 + (a1 - a0) * s;
            out.onB = b.a + (b.b - b.a) * t;
            solved = true;
        }
        else if (b.type == ColliderShapeType::Box)
        {
            btVector3 localA;
            btVector3 localB;
            // The helper works in the box's frame, so the segment goes in through the inverse pose
            // and both closest points come back through the pose.
            SegmentBoxDistance2(b.pose.invXform(a0), b.pose.invXform(a1), b.halfExtents, localA, localB);
            onA = b.pose(localA);
            out.onB = b.pose(localB);
            solved = true;
        }
        if (solved)
        {
            const btVector3 between = onA - out.onB;
            out.distance = between.length();
            // Below this length the difference of the two points is mostly rounding and gives no
            // reliable direction, so the code goes on to GJK, which overwrites the contact.
            if (out.distance > btScalar(1e-6))
            {
                out.normal = between / out.distance;
                return true;
            }
            // The cores meet: only GJK's penetration can tell which way is out.
        }
    }
    if (a.convex == nullptr || b.convex == nullptr)
        return false;
    btTransform xa = a.pose;
    xa.setOrigin(a.pose.getOrigin() + offset);
    return GjkCores(a.convex, xa, b.convex, b.pose, guess, out);
}

// Conservative advancement: each step moves to the supporting plane of the current closest points,
// which never passes the first contact.
template <class DistanceFn>
bool Advance(const btVector3& dir, btScalar maxT, btScalar radii, DistanceFn&& distanceAt, btScalar& tOut,
             btVector3& normal, btVector3& point)
{
    constexpr int MAX_STEPS = 24;
    btScalar t = 0;
    btVector3 guess = -dir;
    for (int step = 0; step < MAX_STEPS; ++step)
    {
        CoreContact c;
        if (!distanceAt(t, guess, c))
            return false;
        const btScalar gap = c.distance - radii;
        // How much the gap shrinks per unit of travel, which is why dir must be of unit length.
        const btScalar closing = -dir.dot(c.normal);
        if (gap <= SWEEP_TOLERANCE)
        {
            // Touching: a hit only when the motion goes into the target.
            if (closing <= btScalar(1e-6))
                return false;
            tOut = t;
            normal = c.normal;
            point = c.onB;
            return true;
        }
        if (closing <= btScalar(1e-6))
            return false; // moving away or along: never meets it
        // Two spheres of radius 1 with centres 10 apart, moving head on: the gap is 10 - 2 = 8,
        // closing is 1, so t becomes 8 and the next step finds them touching. With closing at 0.5
        // the same gap would allow a step of 16.
        t += gap / closing;
        if (t > maxT)
            return false;
        guess = c.normal;
        normal = c.normal;
        point = c.onB;
    }
    tOut = t;
    return true;
}

// Sweeps one shape against the triangles the tree reports, all in the mesh's frame, and keeps the
// earliest contact. It holds a reference to the moving shape, which must outlive it and have a
// convex core.
class MeshSweepCallback : public btTriangleCallback
{
public:
    MeshSweepCallback(const WorldShape& shape, const btVector3& direction, btScalar maxT)
        : moving(shape), dir(direction), best(maxT)
    {
    }

    void processTriangle(btVector3* tri, int, int) override
    {
        // A triangle without area has no usable plane for GJK.
        if ((tri[1] - tri[0]).cross(tri[2] - tri[0]).length2() < btScalar(1e-14))
            return;
        btTriangleShape shape(tri[0], tri[1], tri[2]);
        shape.setMargin(0);
        btTransform identity;
        identity.setIdentity();
        // Advance may write to its outputs even when it misses, so they go to locals and reach the
        // members only once this triangle has won.
        btScalar t = 0;
        btVector3 n;
        btVector3 p;
        auto distanceAt = [&](btScalar at, const btVector3& guess, CoreContact& c)
        {
            btTransform xa = moving.pose;
            xa.setOrigin(moving.pose.getOrigin() + dir * at);
            return GjkCores(moving.convex, xa, &shape, identity, guess, c);
        };
        // The best time so far is the limit, so triangles reached later are given up early.
        if (!Advance(dir, best, CoreRadius(moving), distanceAt, t, n, p))
            return;
        // Only the first hit may equal best, which still is the full maxT then; afterwards a tie
        // keeps the earlier triangle.
        if (hit && t >= best)
            return;
        hit = true;
        best = t;
        normal = n;
        point = p;
    }

    const WorldShape& moving;
    btVector3 dir;
    btScalar best;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
    bool hit = false;
};

} // namespace

// For a mesh target maxT must be finite: it scales the direction to find the end position, and a
// zero component times infinity would be NaN. The outputs are meaningful only when true is
// returned.
bool Sweep(const WorldShape& moving, const btVector3& dir, btScalar maxT, const WorldShape& target,
           btScalar& t, btVector3& normal, btVector3& point)
{
    if (target.type != ColliderShapeType::Mesh)
    {
        const btScalar radii = CoreRadius(moving) + CoreRadius(target);
        auto distanceAt = [&](btScalar at, const btVector3& guess, CoreContact& c)
        { return CoreDistance(moving, dir * at, target, guess, c); };
        if (!Advance(dir, maxT, radii, distanceAt, t, normal, point))
            return false;
        // Moves the point from the target's core out to its surface: for a sphere of radius 2 at
        // the origin and a normal of (1, 0, 0), it becomes (2, 0, 0). Mesh contacts need no such
        // shift, as triangles have no radius.
        point += normal * CoreRadius(target);
        return true;
    }
    const PhysicsMesh* data = target.shape != nullptr ? target.shape->Geometry().mesh.get() : nullptr;
    if (data == nullptr || data->BulletShape() == nullptr || moving.convex == nullptr)
        return false;
    // In the mesh's frame: the swept bounds pick the triangles worth testing.
    const btTransform toLocal = target.pose.inverse();
    const WorldShape local = Transformed(moving, toLocal);
    const btVector3 localDir = toLocal.getBasis() * dir;
    btVector3 min;
    btVector3 max;
    Bounds(local, min, max);
    // The shape moves in a straight line without turning, so the box around its start and end
    // bounds covers the whole path. The segment ends must move along with the pose, because Bounds
    // reads them for capsules.
    WorldShape end = local;
    end.pose.setOrigin(local.pose.getOrigin() + localDir * maxT);
    end.a += localDir * maxT;
    end.b += localDir * maxT;
    btVector3 endMin;
    btVector3 endMax;
    Bounds(end, endMin, endMax);
    min.setMin(endMin);
    max.setMax(endMax);
    MeshSweepCallback callback(local, localDir, maxT);
    data->BulletShape()->processAllTriangles(&callback, min, max);
    if (!callback.hit)
        return false;
    t = callback.best;
    // A direction is only rotated, while the point below also needs the translation.
    normal = target.pose.getBasis() * callback.normal;
    point = target.pose(callback.point);
    return true;
}

// Keeps plain pointers to the shape and its Bullet core, so both must outlive the result.
// halfExtents, a and b get values only for the types that use them; look at the type before
// reading them. A mesh leaves convex null, which other functions here take as having no core.
WorldShape FromShape(const PhysicsShape& shape, const btTransform& objectPose)
{
    const ColliderShape& g = shape.Geometry();
    WorldShape out;
    out.type = g.type;
    out.shape = &shape;
    if (g.type == ColliderShapeType::Mesh)
    {
        out.pose = objectPose;
        return out;
    }
    // The centre is an offset in the object's frame, so it is turned by the object's rotation
    // before it is added to the position.
    out.pose = objectPose * btTransform(btQuaternion::getIdentity(), ToBt(g.center));
    // The cast is unchecked: every type other than a mesh must be backed by a convex Bullet shape.
    out.convex = static_cast<const btConvexShape*>(shape.BulletShape());
    switch (g.type)
    {
    case ColliderShapeType::Box:
        out.halfExtents = ToBt(g.halfExtents);
        break;
    case ColliderShapeType::Sphere:
        out.radius = g.radius;
        out.a = out.b = out.pose.getOrigin();
        break;
    case ColliderShapeType::Capsule:
    {
        out.radius = g.radius;
        // The height includes both round ends. Height 2 and radius 0.5 leave a half segment of
        // 0.5; a height below twice the radius gives 0, and the capsule acts as a sphere.
        const btScalar half = std::max(btScalar(0), g.height * btScalar(0.5) - g.radius);
        // A column of the basis is the world direction of one local axis; the clamp keeps an
        // unexpected direction value from indexing outside the matrix.
        const btVector3 axis = out.pose.getBasis().getColumn(std::clamp(g.direction, 0, 2)) * half;
        out.a = out.pose.getOrigin() - axis;
        out.b = out.pose.getOrigin() + axis;
        break;
    }
    case ColliderShapeType::Mesh:
        break;
    }
    return out;
}

// World-aligned box around the shape, without any tolerance added. It is also used on shapes moved
// into a mesh's frame, and the box is then aligned to that frame.
void Bounds(const WorldShape& shape, btVector3& min, btVector3& max)
{
    switch (shape.type)
    {
    case ColliderShapeType::Sphere:
    {
        const btVector3 r(shape.radius, shape.radius, shape.radius);
        min = shape.pose.getOrigin() - r;
        max = shape.pose.getOrigin() + r;
        return;
    }
    case ColliderShapeType::Capsule:
    {
        const btVector3 r(shape.radius, shape.radius, shape.radius);
        min = shape.a;
        min.setMin(shape.b);
        max = shape.a;
        max.setMax(shape.b);
        min -= r;
        max += r;
        return;
    }
    case ColliderShapeType::Box:
    {
        const btVector3 e = AbsRotate(shape.pose.getBasis(), shape.halfExtents);
        min = shape.pose.getOrigin() - e;
        max = shape.pose.getOrigin() + e;
        return;
    }
    case ColliderShapeType::Mesh:
    {
        const PhysicsMesh* data = shape.shape != nullptr ? shape.shape->Geometry().mesh.get() : nullptr;
        if (data == nullptr || data->IsEmpty())
        {
            // A mesh without triangles still gets a valid box, shrunk to the object's position.
            min = max = shape.pose.getOrigin();
            return;
        }
        const btVector3 lmin = ToBt(data->BoundsMin());
        const btVector3 lmax = ToBt(data->BoundsMax());
        const btVector3 c = shape.pose((lmin + lmax) * btScalar(0.5));
        // Encloses the turned local bounds, not the triangles themselves, so the box can be larger
        // than the mesh needs.
        const btVector3 e = AbsRotate(shape.pose.getBasis(), (lmax - lmin) * btScalar(0.5));
        min = c - e;
        max = c + e;
        return;
    }
    }
}

bool Ray(const WorldShape& shape, const btVector3& origin, const btVector3& dir, btScalar maxT, btScalar& t,
         btVector3& normal)
{
    switch (shape.type)
    {
    case ColliderShapeType::Sphere:
        if (!RaySphere(shape.pose.getOrigin(), shape.radius, origin, dir, maxT, t))
            return false;
        // RaySphere returns only the distance, so the normal is derived here from the hit point.
        normal = (origin + dir * t - shape.pose.getOrigin()).normalized();
        return true;
    case ColliderShapeType::Box:
        return RayBox(shape, origin, dir, maxT, t, normal);
    case ColliderShapeType::Capsule:
        return RayCapsule(shape, origin, dir, maxT, t, normal);
    case ColliderShapeType::Mesh:
        return RayMesh(shape, origin, dir, maxT, t, normal);
    }
    return false;
}

// Symmetric in its arguments: the pair is sorted by Rank first, so each case below has to deal
// only with partners of its own rank or higher.
bool Overlap(const WorldShape& first, const WorldShape& second)
{
    const WorldShape* a = &first;
    const WorldShape* b = &second;
    if (Rank(a->type) > Rank(b->type))
        std::swap(a, b);
    switch (a->type)
    {
    case ColliderShapeType::Sphere:
        switch (b->type)
        {
        case ColliderShapeType::Sphere:
            return SphereSphere(*a, *b);
        case ColliderShapeType::Capsule:
            return SphereCapsule(*a, *b);
        case ColliderShapeType::Box:
            return SphereBox(*a, *b);
        case ColliderShapeType::Mesh:
            return ConvexMesh(*a, *b);
        }
        return false;
    case ColliderShapeType::Capsule:
        if (b->type == ColliderShapeType::Capsule)
            return CapsuleCapsule(*a, *b);
        if (b->type == ColliderShapeType::Mesh)
            return ConvexMesh(*a, *b);
        {
            // Only a box is left here: spheres were sorted in front and the other two types have
            // returned. The capsule's segment is measured in the box's frame and compared with its
            // radius.
            btVector3 onSegment;
            btVector3 onBox;
            const btScalar d2 = SegmentBoxDistance2(b->pose.invXform(a->a), b->pose.invXform(a->b),
                                                    b->halfExtents, onSegment, onBox);
            const btScalar r = a->radius + TOUCH_TOLERANCE;
            return d2 <= r * r;
        }
    case ColliderShapeType::Box:
        if (b->type == ColliderShapeType::Mesh)
            return ConvexMesh(*a, *b);
        return ConvexConvex(*a, *b);
    // The first shape has the lower rank, so both are meshes.
    case ColliderShapeType::Mesh:
        return false;
    }
    return false;
}

btVector3 ClosestPointOnSegment(const btVector3& p, const btVector3& a, const btVector3& b)
{
    const btVector3 ab = b - a;
    const btScalar len2 = ab.length2();
    // Coinciding ends leave no direction to project on, and the division below would be by zero.
    if (len2 < btScalar(1e-14))
        return a;
    const btScalar t = std::clamp((p - a).dot(ab) / len2, btScalar(0), btScalar(1));
    return a + ab * t;
}

btScalar ClosestSegmentSegment(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                               const btVector3& q2, btScalar& s, btScalar& t)
{
    constexpr btScalar EPS = btScalar(1e-12);
    const btVector3 d1 = q1 - p1;
    const btVector3 d2 = q2 - p2;
    const btVector3 r = p1 - p2;
    const btScalar a = d1.length2();
    const btScalar e = d2.length2();
    const btScalar f = d2.dot(r);
    // Either segment may be a single point, as spheres are passed that way. These cases are split
    // off because a or e would otherwise be a zero divisor.
    if (a <= EPS && e <= EPS)
    {
        s = t = 0;
        return r.length2();
    }
    if (a <= EPS)
    {
        s = 0;
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    }
    else
    {
        const btScalar c = d1.dot(r);
        if (e <= EPS)
        {
            t = 0;
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        }
        else
        {
            const btScalar b = d1.dot(d2);
            const btScalar denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s = 0 is picked and t follows from
            // it.
            s = denom > EPS ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0);
            t = (b * s + f) / e;
            // If t leaves its range it is fixed at the nearer end and s has to be solved again for
            // that end point. For (0, 0, 0)-(2, 0, 0) and (1, 1, 0)-(1, 3, 0), s is 0.5 and t
            // comes out as -0.5; t becomes 0, s stays 0.5 and the squared distance is 1.
            if (t < 0)
            {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            }
            else if (t > 1)
            {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    const btVector3 c1 = p1 + d1 * s;
    const btVector3 c2 = p2 + d2 * t;
    return (c1 - c2).length2();
}

// Finds which part of the triangle p lies nearest to: a corner, an edge or the face. The checks
// build on one another, so their order matters; the face formula at the end holds only once every
// corner and edge has been ruled out.
btVector3 ClosestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                 const btVector3& c)
{
    const btVector3 ab = b - a;
    const btVector3 ac = c - a;
    const btVector3 ap = p - a;
    const btScalar d1 = ab.dot(ap);
    const btScalar d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp);
    const btScalar d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    // vc, vb and va are proportional to the weights of c, b and a in the projection of p. A weight
    // that is not positive puts the projection on or beyond the opposite edge.
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp);
    const btScalar d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar sum = va + vb + vc;
    if (std::fabs(sum) < btScalar(1e-20))
        return a; // degenerate triangle
    const btScalar denom = btScalar(1) / sum;
    // For (0, 0, 0), (2, 0, 0), (0, 2, 0) and p = (0.5, 0.5, 3): va = 8, vb = 4 and vc = 4, so
    // both weights are 4 / 16 = 0.25 and the result is (0.5, 0.5, 0).
    return a + ab * (vb * denom) + ac * (vc * denom);
}

} // namespace Engine::ShapeTests
