/*
 * Steers one agent along a Detour path corridor on the navigation mesh that its NavigationSystem
 * provides. SetDestination plans a route and hands it to SetPath, which loads the corridor. From
 * then on Tick moves the agent one frame at a time: corners give a desired velocity, avoidance may
 * bend it, and acceleration limits the real one. The corridor then keeps the step on the mesh.
 * Position lives in nextPosition and is copied to the transform only while updatePosition is set;
 * writtenPosition remembers that copy, so that a move made by other code can be told apart.
 * Changes to the path or position clear measured, which marks remainingDistance and the stored
 * steering corners as stale.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/world/World.h"

namespace Engine
{

namespace
{

// Closer than this to the end counts as there.
constexpr float ARRIVAL_DISTANCE = 1e-3F;
// Also the size of the local arrays in Corners, which cuts any larger capacity down to this.
constexpr int MEASURE_CORNERS = 32;

} // namespace

NavMeshAgent::NavMeshAgent() : corridor(std::make_unique<dtPathCorridor>())
{
    corridor->init(NavigationMesh::MAX_PATH_POLYGONS);
}

NavMeshAgent::~NavMeshAgent()
{
    if (system != nullptr)
        system->Unregister(*this);
}

// Registration comes first because Place finds the mesh through system. A failed Place is not an
// error here: onMesh stays false and Tick tries again.
void NavMeshAgent::OnEnabled()
{
    NavigationSystem& navigation = NavigationSystem::Of(GetWorld());
    navigation.Register(*this);
    Place(GetTransform().GetPosition());
}

void NavMeshAgent::OnDisabled()
{
    if (system != nullptr)
        system->Unregister(*this);
    onMesh = false;
    // An agent enabled again does not resume its old route, since Tick plans anew only for one
    // that still has a path.
    hasPath = false;
    measured = false;
    velocity = desiredVelocity = Vector3::Zero();
}

// Snaps to the nearest polygon within the query extents, so nextPosition can differ from the
// position asked for. Failure changes nothing. Success cuts the corridor down to that one polygon
// but leaves hasPath alone, so the caller has to load a route again or clear the flag.
bool NavMeshAgent::Place(const Vector3& position)
{
    NavigationMesh* mesh = system != nullptr ? system->GetMesh() : nullptr;
    if (mesh == nullptr)
        return false;
    const Vector3 e = mesh->QueryExtents();
    const float center[3] = {position.x, position.y, position.z};
    const float extents[3] = {e.x, e.y, e.z};
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour can report success without having found a polygon, so the reference is tested as
    // well.
    if (dtStatusFailed(
            mesh->Query()->findNearestPoly(center, extents, &NavigationMesh::Filter(), &ref, nearest)) ||
        ref == 0)
    {
        return false;
    }
    corridor->reset(ref, nearest);
    measured = false;
    nextPosition = {nearest[0], nearest[1], nearest[2]};
    // Polygon references mean something only on the mesh they came from; comparing this hash later
    // shows that the mesh has been replaced.
    meshId = mesh->Hash();
    onMesh = true;
    return true;
}

int NavMeshAgent::Corners(Vector3* corners, int capacity, bool& reachesEnd) const
{
    reachesEnd = false;
    NavigationMesh* mesh = system != nullptr ? system->GetMesh() : nullptr;
    if (mesh == nullptr || !onMesh || !hasPath)
        return 0;
    float verts[MEASURE_CORNERS * 3];
    unsigned char flags[MEASURE_CORNERS];
    dtPolyRef polys[MEASURE_CORNERS];
    const int wanted = std::min(capacity, MEASURE_CORNERS);
    // Detour drops leading corners that lie almost on the agent, so the count can be 0 right
    // beside the end even with a valid path.
    const int count =
        corridor->findCorners(verts, flags, polys, wanted, mesh->Query(), &NavigationMesh::Filter());
    for (int i = 0; i < count; ++i)
        corners[i] = {verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]};
    reachesEnd = count > 0 && (flags[count - 1] & DT_STRAIGHTPATH_END) != 0;
    return count;
}

void NavMeshAgent::MeasureRemaining()
{
    if (!hasPath)
    {
        // After Arrive the status is still valid, so this keeps giving the distance to the old
        // end; after ResetPath or Warp it gives 0.
        remainingDistance =
            pathStatus == NavMeshPathStatus::PathInvalid ? 0.0F : Vector3::Distance(nextPosition, pathEnd);
        return;
    }
    // The corners the next step steers by first. A straight path found to its end within them is
    // the whole of it: more room would find the same corners.
    steerCount = Corners(steerCorners, STEER_CORNERS, steerReachesEnd);
    // Lets Tick reuse the steering corners only if they were found on the mesh it is working with.
    measuredMesh = system != nullptr ? system->GetMesh() : nullptr;
    Vector3 more[MEASURE_CORNERS];
    const Vector3* corners = steerCorners;
    int count = steerCount;
    bool reachesEnd = steerReachesEnd;
    if (!reachesEnd)
    {
        count = Corners(more, MEASURE_CORNERS, reachesEnd);
        corners = more;
    }
    // Adds up the legs from the agent onwards: from (0, 0, 0) over (3, 0, 0) to an end at (3, 0,
    // 4) gives 3 + 4 = 7. With no corners at all, only the straight line to pathEnd is counted.
    float total = 0.0F;
    Vector3 from = nextPosition;
    for (int i = 0; i < count; ++i)
    {
        total += Vector3::Distance(from, corners[i]);
        from = corners[i];
    }
    // Beyond the corners looked at, the rest is at least the straight line to the end.
    if (!reachesEnd)
        total += Vector3::Distance(from, pathEnd);
    remainingDistance = total;
    measured = true;
}

void NavMeshAgent::MeasureIfChanged()
{
    if (!measured)
        MeasureRemaining();
}

// Ends the walk but keeps pathStatus and pathEnd, unlike ResetPath, so the outcome of the route
// can still be read afterwards.
void NavMeshAgent::Arrive()
{
    hasPath = false;
    measured = false;
    velocity = desiredVelocity = Vector3::Zero();
    steeringTarget = pathEnd;
    remainingDistance = Vector3::Distance(nextPosition, pathEnd);
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const
{
    path.Clear();
    NavigationMesh* mesh = system != nullptr ? system->GetMesh() : nullptr;
    if (mesh == nullptr)
        return false;
    const Vector3 from = onMesh ? nextPosition : GetTransform().GetPosition();
    return mesh->CalculatePath(from, target, areaMask, path);
}

// The target is stored before anything can fail, but a failed plan also clears hasPath, so Tick
// does not retry it. currentPath serves as working space here and is overwritten.
bool NavMeshAgent::SetDestination(const Vector3& target)
{
    destination = target;
    measured = false;
    NavigationMesh* mesh = system != nullptr ? system->GetMesh() : nullptr;
    if (mesh == nullptr)
    {
        hasPath = false;
        return false;
    }
    if (!onMesh || meshId != mesh->Hash())
        onMesh = Place(GetTransform().GetPosition());
    if (!onMesh || !mesh->CalculatePath(nextPosition, target, areaMask, currentPath))
    {
        hasPath = false;
        pathStatus = NavMeshPathStatus::PathInvalid;
        return false;
    }
    return SetPath(currentPath);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path)
{
    NavigationMesh* mesh = system != nullptr ? system->GetMesh() : nullptr;
    // The empty checks protect polygons[0] and corners.back() below; the hash check turns away
    // routes planned on another mesh.
    if (mesh == nullptr || path.status == NavMeshPathStatus::PathInvalid || path.polygons.empty() ||
        path.corners.empty() || path.meshId != mesh->Hash())
    {
        return false;
    }
    if (!onMesh || meshId != mesh->Hash())
        onMesh = Place(GetTransform().GetPosition());
    if (!onMesh)
        return false;
    const Vector3 end = path.corners.back();
    const float target[3] = {end.x, end.y, end.z};
    const float start[3] = {nextPosition.x, nextPosition.y, nextPosition.z};
    const auto* polys = reinterpret_cast<const dtPolyRef*>(path.polygons.data());
    // reset puts the corridor's position at the agent, then setCorridor adds the route and target
    // without touching that position. The other way round, reset would cut the route back to one
    // polygon.
    corridor->reset(polys[0], start);
    corridor->setCorridor(target, polys, static_cast<int>(path.polygons.size()));
    measured = false;
    pathEnd = end;
    pathStatus = path.status;
    hasPath = true;
    // Needs hasPath and pathEnd to be set already; without hasPath it would not look for corners.
    MeasureRemaining();
    return true;
}

void NavMeshAgent::ResetPath()
{
    hasPath = false;
    measured = false;
    remainingDistance = 0.0F;
    pathStatus = NavMeshPathStatus::PathInvalid;
    velocity = desiredVelocity = Vector3::Zero();
    if (onMesh)
        corridor->reset(corridor->getFirstPoly(), corridor->getPos());
}

bool NavMeshAgent::Warp(const Vector3& position)
{
    if (!Place(position))
        return false;
    hasPath = false;
    pathStatus = NavMeshPathStatus::PathInvalid;
    remainingDistance = 0.0F;
    measured = false;
    velocity = desiredVelocity = Vector3::Zero();
    if (updatePosition)
    {
        GetTransform().SetPosition(nextPosition);
        // Read back instead of copied from nextPosition, because Tick compares it exactly with
        // what the transform returns.
        writtenPosition = GetTransform().GetPosition();
    }
    return true;
}

void NavMeshAgent::SetNextPosition(const Vector3& position)
{
    NavigationMesh* mesh = system != nullptr ? system->GetMesh() : nullptr;
    if (mesh == nullptr || !onMesh)
        return;
    const float target[3] = {position.x, position.y, position.z};
    // The corridor slides the move along the mesh, so the agent may end up short of or beside the
    // requested point.
    corridor->movePosition(target, mesh->Query(), &NavigationMesh::Filter());
    measured = false;
    const float* p = corridor->getPos();
    nextPosition = {p[0], p[1], p[2]};
    MeasureRemaining();
}

void NavMeshAgent::Move(const Vector3& offset)
{
    if (!onMesh)
        return;
    SetNextPosition(nextPosition + offset);
    if (updatePosition)
    {
        GetTransform().SetPosition(nextPosition);
        writtenPosition = GetTransform().GetPosition();
    }
}

// Rebuilds the shared currentPath on each call, so the returned reference changes with the next
// GetPath or SetDestination. The first corner is the agent's own position.
const NavMeshPath& NavMeshAgent::GetPath() const
{
    currentPath.Clear();
    if (!hasPath)
        return currentPath;
    Vector3 corners[MEASURE_CORNERS];
    bool reachesEnd = false;
    const int count = Corners(corners, MEASURE_CORNERS, reachesEnd);
    currentPath.corners.push_back(nextPosition);
    for (int i = 0; i < count; ++i)
        currentPath.corners.push_back(corners[i]);
    if (!reachesEnd && (currentPath.corners.back() != pathEnd))
        currentPath.corners.push_back(pathEnd);
    currentPath.status = pathStatus;
    currentPath.meshId = meshId;
    return currentPath;
}

void NavMeshAgent::Tick(float deltaTime)
{
    NavigationMesh* mesh = system != nullptr ? system->GetMesh() : nullptr;
    if (mesh == nullptr)
    {
        // hasPath is kept, so once a mesh is there again the branch below places the agent and
        // plans the way to its destination.
        onMesh = false;
        velocity = desiredVelocity = Vector3::Zero();
        return;
    }
    Transform& transform = GetTransform();
    const bool newMesh = onMesh && meshId != mesh->Hash();
    // Both tests must hold: the transform is not what was last written, and it lies more than 1e-3
    // from nextPosition. With updatePosition off the two may drift apart freely.
    const bool movedAway = onMesh && updatePosition && transform.GetPosition() != writtenPosition &&
                           Vector3::Distance(transform.GetPosition(), nextPosition) > 1e-3F;
    if (!onMesh || newMesh || movedAway)
    {
        // Off the mesh, on a new mesh or moved by someone else: start again from the transform,
        // and find the way to the destination from there.
        const bool hadPath = hasPath;
        if (!Place(transform.GetPosition()))
        {
            onMesh = false;
            velocity = desiredVelocity = Vector3::Zero();
            return;
        }
        // Takes the transform's position, not the snapped one. Otherwise an idle agent standing
        // 0.2 above the mesh would count as moved and be placed again every frame.
        writtenPosition = transform.GetPosition();
        if (hadPath)
            SetDestination(destination);
    }
    if (!hasPath || isStopped || deltaTime <= 0.0F)
    {
        velocity = desiredVelocity = Vector3::Zero();
        MeasureIfChanged();
        return;
    }

    // Usually measured at the end of the last frame's step, from where the agent still is; the
    // corners to steer by were found then as well.
    MeasureIfChanged();
    Vector3 corners[STEER_CORNERS];
    bool reachesEnd = false;
    int count = 0;
    if (measured && measuredMesh == mesh)
    {
        count = steerCount;
        reachesEnd = steerReachesEnd;
        std::copy(steerCorners, steerCorners + count, corners);
    }
    else
    {
        count = Corners(corners, STEER_CORNERS, reachesEnd);
    }
    // No corners means the end is too close to steer by, which counts as arrival too.
    if (count == 0 || remainingDistance <= stoppingDistance + ARRIVAL_DISTANCE)
    {
        Arrive();
        return;
    }
    steeringTarget = corners[0];
    Vector3 toward{corners[0].x - nextPosition.x, 0.0F, corners[0].z - nextPosition.z};
    const Vector3 direction = toward.Normalized();
    float wanted = std::max(0.0F, speed);
    if (autoBraking && (reachesEnd || count == 1))
    {
        // Slow down so that the deceleration stops the agent where it should stop.
        const float left = std::max(0.0F, remainingDistance - stoppingDistance);
        // Braking speed is sqrt(2 * acceleration * distance): with acceleration 8 and 0.25 left,
        // at most 2. The 0.01 floor keeps a zero acceleration from making this 0 and halting the
        // agent before the end.
        wanted = std::min(wanted, std::sqrt(2.0F * std::max(acceleration, 0.01F) * left));
    }
    desiredVelocity = direction * wanted;
    if (obstacleAvoidanceType != ObstacleAvoidanceType::NoObstacleAvoidance)
    {
        // speed stays 0 here, as Choose reads it only from the other bodies; the id lets it skip
        // this agent's own entry in the picture.
        AgentAvoidance::Body self;
        self.id = GetInstanceId();
        self.position = nextPosition;
        self.velocity = velocity;
        self.radius = std::max(0.0F, radius);
        self.height = std::max(0.0F, height);
        self.reciprocal = true;
        desiredVelocity =
            system->Avoidance().Choose(self, desiredVelocity, std::max(0.0F, speed), obstacleAvoidanceType);
    }
    // With acceleration 8 and a frame of 0.02 the velocity changes by at most 0.16; zero or
    // negative acceleration means it changes at once.
    velocity = acceleration > 0.0F ? Vector3::MoveTowards(velocity, desiredVelocity, acceleration * deltaTime)
                                   : desiredVelocity;
    Vector3 step = velocity * deltaTime;
    // Never past the end of the path.
    const float room = std::max(0.0F, remainingDistance - stoppingDistance);
    // A step of 0.07 with 0.05 of room is shortened to 0.05, so a long frame cannot overshoot the
    // stopping point.
    if (step.Magnitude() > room)
        step = step.Normalized() * room;
    SetNextPosition(nextPosition + step);
    // SetNextPosition has just measured again, so arrival is noticed in the same frame.
    if (remainingDistance <= stoppingDistance + ARRIVAL_DISTANCE)
        Arrive();

    if (updatePosition)
    {
        transform.SetPosition(nextPosition);
        writtenPosition = transform.GetPosition();
    }
    const Vector3 flat{desiredVelocity.x, 0.0F, desiredVelocity.z};
    // Turns towards the desired velocity, not the actual one. Arrive has zeroed it, so an agent
    // that has just arrived keeps its heading instead of looking along a zero vector.
    if (updateRotation && flat.SqrMagnitude() > 1e-8F)
    {
        const Quaternion look = Quaternion::LookRotation(flat);
        transform.SetRotation(
            Quaternion::RotateTowards(transform.GetRotation(), look, angularSpeed * deltaTime));
    }
}

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& type)
{
    // Only the settings are registered; running state such as velocity, the path and onMesh is
    // left out.
    type.Name("Engine.NavMeshAgent")
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType)
        .Choices({"none", "low quality", "medium quality", "good quality", "high quality"})
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("updateUpAxis", &NavMeshAgent::updateUpAxis)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .Field("areaMask", &NavMeshAgent::areaMask);
}

} // namespace Engine
