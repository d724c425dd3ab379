#include "platform/nav/nav_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/log/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/engine.h"

namespace cl {

namespace {

constexpr int kMinCrowd = 8;  // agents the crowd has room for at least; it grows when more come
// The crowd sizes its neighbour grid and search boxes from this radius, so apply_params clamps
// agents to it.
constexpr float kMaxAgentRadius = 2.0f;
constexpr float kArriveDistance = 0.05f;  // an agent with no stopping distance stops this close
// Limits both the polygons of a path and its corner points; path_length treats a route that needs
// more polygons as unreachable.
constexpr int kMaxPath = 256;
constexpr float kInf = std::numeric_limits<float>::infinity();

// The pose must carry no scale, so the scale goes into the size instead. Mirroring makes scale
// negative, hence the abs: size (2, 1, 2) under scale (-3, 1, 1) becomes (6, 1, 2).
NavBox box_of(const GameObject& o, const glm::vec3& size) {
    const Transform& t = o.transform();
    NavBox b;
    b.pose = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    b.size = glm::abs(size * t.lossy_scale());
    return b;
}

// The nearest polygon within `reach` m horizontally (4 m up and down), as one search of that box finds it.
// A small box holds every polygon nearer than its half width, so a hit that close is the same answer at a
// fraction of the cost; only a farther one needs the whole box.
bool nearest_poly(const dtNavMeshQuery& q, const dtQueryFilter* filter, const float* p, float reach,
                  dtPolyRef& ref, float* pt) {
    constexpr float kSmall = 0.5f;
    ref = 0;
    if (reach > kSmall) {
        const float small[3] = {kSmall, 4.0f, kSmall};
        if (dtStatusSucceed(q.findNearestPoly(p, small, filter, &ref, pt)) && ref && dtVdist(p, pt) <= kSmall)
            return true;
        ref = 0;
    }
    const float ext[3] = {reach, 4.0f, reach};
    return dtStatusSucceed(q.findNearestPoly(p, ext, filter, &ref, pt)) && ref;
}

}  // namespace

// One remembered nearest-polygon answer a slot, by the bits of the point and reach.
struct NavNearestMemo {
    struct Slot {
        float p[3];
        float reach;
        dtPolyRef ref;
        float pt[3];
        bool found;
        bool used = false;
    };
    std::array<Slot, 64> slots{};
};

namespace {

// nearest_poly, answered from the memo when the same point and reach were asked for on this mesh
bool nearest_memo(NavNearestMemo& memo, const dtNavMeshQuery& q, const dtQueryFilter* filter, const float* p,
                  float reach, dtPolyRef& ref, float* pt) {
    std::uint32_t bits[4];
    std::memcpy(bits, p, sizeof(float) * 3);
    std::memcpy(&bits[3], &reach, sizeof(float));
    const std::uint32_t h = (bits[0] * 73856093u) ^ (bits[1] * 19349663u) ^ (bits[2] * 83492791u) ^ bits[3];
    NavNearestMemo::Slot& m = memo.slots[(h ^ (h >> 15)) % memo.slots.size()];
    // the bits, not the values: -0 against 0, or NaNs, only miss
    if (m.used && std::memcmp(m.p, p, sizeof(m.p)) == 0 &&
        std::memcmp(&m.reach, &reach, sizeof(float)) == 0) {
        ref = m.ref;
        dtVcopy(pt, m.pt);
        return m.found;
    }
    m.found = nearest_poly(q, filter, p, reach, ref, pt);
    if (!m.found) ref = 0;
    dtVcopy(m.p, p);
    m.reach = reach;
    m.ref = ref;
    dtVcopy(m.pt, m.found ? pt : p);
    m.used = true;
    return m.found;
}

float straight_length(const float* pts, int n) {
    float len = 0.0f;
    for (int i = 1; i < n; ++i) len += dtVdist(&pts[(i - 1) * 3], &pts[i * 3]);
    return len;
}

}  // namespace

NavWorld::NavWorld(Engine& engine) : engine_(engine) {}

NavWorld::~NavWorld() {
    for (AgentRec* r : order_) {
        r->agent->agent_index = -1;
        r->agent->world_ = nullptr;
        r->agent->record_ = nullptr;
    }
    destroy_mesh();
}

void NavWorld::destroy_mesh() {
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    crowd_ = nullptr;
    query_ = nullptr;
    mesh_ = nullptr;
    nearest_memo_.reset();
    for (AgentRec* r : order_) {
        r->index = -1;
        r->agent->agent_index = -1;
    }
}

void NavWorld::scene_loaded() {
    bool any = false;
    for (auto& o : engine_.objects())
        if (!o->destroyed() && o->active_in_hierarchy() && o->get_component<NavMeshSurface>()) any = true;
    // An existing mesh also forces a rebuild, so that one from the previous scene does not outlive
    // it when the new scene has no surface.
    if (any || mesh_) rebuild();
}

bool NavWorld::rebuild() {
    destroy_mesh();
    std::vector<NavBox> surfaces, obstacles;
    for (auto& o : engine_.objects()) {
        if (o->destroyed() || !o->active_in_hierarchy()) continue;
        for (auto* s : o->get_components<NavMeshSurface>())
            if (s->enabled()) surfaces.push_back(box_of(*o, s->size));
        for (auto* ob : o->get_components<NavMeshObstacle>())
            if (ob->enabled()) obstacles.push_back(box_of(*o, ob->size));
    }
    if (surfaces.empty()) {
        error_ = "no walkable surface";
        return false;
    }
    error_.clear();
    mesh_ = build_nav_mesh(surfaces, obstacles, settings_, error_);
    if (!mesh_) {
        log::error("Navigation mesh: " + error_);
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    nearest_memo_ = std::make_unique<NavNearestMemo>();
    if (dtStatusFailed(query_->init(mesh_, 4096)) || !make_crowd(static_cast<int>(order_.size()))) {
        error_ = "cannot start path queries";
        log::error("Navigation mesh: " + error_);
        destroy_mesh();
        return false;
    }
    return true;
}

bool NavWorld::make_crowd(int agents) {
    // the crowd's update walks every slot it has room for: room for the scene's agents, with a margin
    int capacity = kMinCrowd;
    while (capacity < agents * 2) capacity *= 2;
    for (AgentRec* r : order_) unplace(*r);
    dtFreeCrowd(crowd_);
    crowd_ = dtAllocCrowd();
    crowd_capacity_ = 0;
    if (!crowd_->init(capacity, kMaxAgentRadius, mesh_)) {
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return false;
    }
    crowd_capacity_ = capacity;
    // one cheap avoidance setting: 100 agents must fit in a fraction of a millisecond
    dtObstacleAvoidanceParams oa = *crowd_->getObstacleAvoidanceParams(0);
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &oa);
    for (AgentRec* r : order_) place(*r);
    return true;
}

bool NavWorld::nearest_point(const glm::vec3& p, glm::vec3& out, float reach) const {
    if (!query_) return false;
    dtPolyRef ref = 0;
    float pt[3];
    if (!nearest_memo(*nearest_memo_, *query_, crowd_->getFilter(0), &p.x, reach, ref, pt)) return false;
    out = {pt[0], pt[1], pt[2]};
    return true;
}

float NavWorld::path_length(const glm::vec3& from, const glm::vec3& to) const {
    if (!query_) return kInf;
    const dtQueryFilter* filter = crowd_->getFilter(0);
    dtPolyRef a = 0, b = 0;
    float pa[3], pb[3];
    if (!nearest_memo(*nearest_memo_, *query_, filter, &from.x, 2.0f, a, pa) ||
        !nearest_memo(*nearest_memo_, *query_, filter, &to.x, 2.0f, b, pb))
        return kInf;
    dtPolyRef path[kMaxPath];
    int n = 0;
    if (dtStatusFailed(query_->findPath(a, b, pa, pb, filter, path, &n, kMaxPath)) || n == 0 ||
        path[n - 1] != b)
        return kInf;
    float pts[kMaxPath * 3];
    int np = 0;
    query_->findStraightPath(pa, pb, path, n, pts, nullptr, nullptr, &np, kMaxPath);
    return straight_length(pts, np);
}

// ---- agents ----

NavWorld::AgentRec* NavWorld::rec(const NavMeshAgent& a) const {
    return a.world_ == this ? a.record_ : nullptr;
}

void NavWorld::add_agent(NavMeshAgent& a) {
    if (agents_.count(&a)) return;
    auto r = std::make_unique<AgentRec>();
    a.world_ = this;
    a.record_ = r.get();
    r->agent = &a;
    order_.push_back(r.get());
    AgentRec& ref = *r;
    agents_[&a] = std::move(r);
    // more agents than the crowd has room for: a roomier crowd takes them all
    if (crowd_ && static_cast<int>(order_.size()) > crowd_capacity_ &&
        make_crowd(static_cast<int>(order_.size())))
        return;
    place(ref);
}

void NavWorld::remove_agent(NavMeshAgent& a) {
    AgentRec* r = rec(a);
    if (!r) return;
    unplace(*r);
    order_.erase(std::find(order_.begin(), order_.end(), r));
    agents_.erase(&a);
    a.world_ = nullptr;
    a.record_ = nullptr;
}

// Puts an agent into the crowd at the nearest walkable point and returns true if it is already
// there. Without a mesh or a point in reach it returns false, and animate tries again on later
// frames while a mesh exists.
bool NavWorld::place(AgentRec& r) {
    if (!crowd_ || r.index >= 0) return r.index >= 0;
    Transform& t = r.agent->transform();
    glm::vec3 p;
    if (!nearest_point(t.position(), p)) return false;
    // Starts zeroed; the zero height keeps apply_params from taking its early return, so the real
    // values are written.
    dtCrowdAgentParams params{};
    r.index = crowd_->addAgent(&p.x, &params);
    if (r.index < 0) {
        log::warning("Navigation: too many agents, " + r.agent->game_object().name + " stands still");
        return false;
    }
    r.agent->agent_index = r.index;
    apply_params(r);
    t.set_position(p);
    // Noting our own write keeps animate from mistaking it for a move by other code.
    r.written_version = t.version();
    r.written_position = t.position();
    if (r.has_target && !r.arrived) request_target(r);
    return true;
}

void NavWorld::unplace(AgentRec& r) {
    if (crowd_ && r.index >= 0) crowd_->removeAgent(r.index);
    r.index = -1;
    r.agent->agent_index = -1;
}

void NavWorld::apply_params(AgentRec& r) {
    if (r.index < 0) return;
    const NavMeshAgent& a = *r.agent;
    const dtCrowdAgent* ag = crowd_->getAgent(r.index);
    const float radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
    const float speed = a.is_stopped ? 0.0f : std::max(0.0f, a.speed);
    const float accel = std::max(0.01f, a.acceleration);
    const dtCrowdAgentParams& cur = ag->params;
    const unsigned char shortcuts = a.optimize_path_visibility ? DT_CROWD_OPTIMIZE_VIS : 0;
    if (cur.radius == radius && cur.maxSpeed == speed && cur.maxAcceleration == accel && cur.height > 0.0f &&
        (cur.updateFlags & DT_CROWD_OPTIMIZE_VIS) == shortcuts)
        return;
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = settings_.agent_height;
    p.maxAcceleration = accel;
    p.maxSpeed = speed;
    p.collisionQueryRange = radius * 12.0f;
    p.pathOptimizationRange = radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | shortcuts | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2.0f;
    p.queryFilterType = 0;
    crowd_->updateAgentParameters(r.index, &p);
}

bool NavWorld::request_target(AgentRec& r) {
    dtPolyRef ref = 0;
    float pt[3];
    if (!nearest_memo(*nearest_memo_, *query_, crowd_->getFilter(0), &r.target.x, 2.0f, ref, pt))
        return false;
    return crowd_->requestMoveTarget(r.index, ref, pt);
}

bool NavWorld::set_destination(NavMeshAgent& a, const glm::vec3& target) {
    AgentRec* r = rec(a);
    if (!r) return false;
    if (!crowd_) {  // the mesh comes with the scene; the agent sets off then
        r->target = target;
        r->has_target = true;
        r->arrived = false;
        return true;
    }
    if (r->index < 0 && !place(*r)) return false;
    glm::vec3 snapped;
    if (!nearest_point(target, snapped)) return false;
    if (r->has_target && !r->arrived && glm::distance(snapped, r->target) < 0.01f) return true;
    // a destination that follows a moving target is searched for again only once it has moved
    // repath_distance from where the last search went; until then the path's end moves along with it
    if (r->has_target && !r->arrived && glm::distance(target, r->asked) < a.repath_distance) {
        dtCrowdAgent* ag = crowd_->getEditableAgent(r->index);
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            ag->corridor.moveTargetPosition(&snapped.x, query_, crowd_->getFilter(0))) {
            const float* end = ag->corridor.getTarget();
            ag->targetRef = ag->corridor.getLastPoly();
            dtVcopy(ag->targetPos, end);
            r->target = {end[0], end[1], end[2]};
            r->measured_frame = ~0ull;
            return true;
        }
        // the last search is still under way: it stands, near enough
        if (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
            ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
            ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
            return true;
    }
    const float len = path_length(a.transform().position(), snapped);
    if (!std::isfinite(len)) return false;
    r->target = snapped;
    r->asked = target;
    r->has_target = true;
    r->measured_frame = engine_.time().frame;
    r->remaining = len;
    // already within the stopping distance: stay put rather than step off and back
    r->arrived = len <= std::max(a.stopping_distance, kArriveDistance);
    if (r->arrived) {
        crowd_->resetMoveTarget(r->index);
        return true;
    }
    return request_target(*r);
}

// Measured at most once per frame and agent, with the result cached in the record.
float NavWorld::remaining_distance(const NavMeshAgent& a) const {
    AgentRec* r = rec(a);
    if (!r || !r->has_target) return kInf;
    const std::uint64_t frame = engine_.time().frame;
    if (r->measured_frame == frame) return r->remaining;
    r->measured_frame = frame;
    if (r->index < 0) return r->remaining = kInf;
    // the crowd's corridor already holds the path once it reaches the target; else search afresh
    const dtCrowdAgent* ag = crowd_->getAgent(r->index);
    const dtPathCorridor& c = ag->corridor;
    const glm::vec3 pos = a.transform().position();
    // The corridor counts only if it ends within 1 cm of the target and starts within 1 mm of the
    // agent (squared 1e-4 and 1e-6), as a pending request or a moved transform makes it stale.
    if (!r->arrived && ag->targetState == DT_CROWDAGENT_TARGET_VALID && c.getPathCount() > 0 &&
        dtVdist2DSqr(c.getTarget(), &r->target.x) < 1e-4f && dtVdist2DSqr(c.getPos(), &pos.x) < 1e-6f) {
        float pts[kMaxPath * 3];
        int np = 0;
        query_->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), pts, nullptr,
                                 nullptr, &np, kMaxPath);
        return r->remaining = straight_length(pts, np);
    }
    return r->remaining = path_length(pos, r->target);
}

bool NavWorld::remaining_within(const NavMeshAgent& a, float distance) const {
    AgentRec* r = rec(a);
    if (!r || !r->has_target) return false;
    if (r->measured_frame != engine_.time().frame && r->index >= 0 && !r->arrived) {
        // the path is never shorter than the straight line between the ends the corridor measures from;
        // the margin covers the rounding of a sum of legs against one distance. Fewer polygons than the
        // straight path has room for, so the measured path is never a cut-short one.
        const dtCrowdAgent* ag = crowd_->getAgent(r->index);
        const dtPathCorridor& c = ag->corridor;
        const glm::vec3 pos = a.transform().position();
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && c.getPathCount() > 0 &&
            c.getPathCount() < kMaxPath - 1 && dtVdist2DSqr(c.getTarget(), &r->target.x) < 1e-4f &&
            dtVdist2DSqr(c.getPos(), &pos.x) < 1e-6f &&
            dtVdist(c.getPos(), c.getTarget()) > distance * 1.001f + 1e-3f)
            return false;
    }
    return remaining_distance(a) <= distance;
}

bool NavWorld::has_path(const NavMeshAgent& a) const {
    AgentRec* r = rec(a);
    return r && r->has_target;
}

glm::vec3 NavWorld::destination(const NavMeshAgent& a) const {
    AgentRec* r = rec(a);
    return r && r->has_target ? r->target : a.transform().position();
}

glm::vec3 NavWorld::velocity(const NavMeshAgent& a) const {
    AgentRec* r = rec(a);
    if (!r || r->index < 0) return glm::vec3(0.0f);
    const float* v = crowd_->getAgent(r->index)->vel;
    return {v[0], v[1], v[2]};
}

void NavWorld::reset_path(NavMeshAgent& a) {
    AgentRec* r = rec(a);
    if (!r) return;
    r->has_target = false;
    r->arrived = false;
    if (r->index >= 0) crowd_->resetMoveTarget(r->index);
}

// The target point is checked before the agent leaves the crowd, so a failed warp changes nothing.
// Removing and adding again resets its crowd state, and place resumes an unfinished target.
bool NavWorld::warp(NavMeshAgent& a, const glm::vec3& p) {
    AgentRec* r = rec(a);
    if (!r) return false;
    glm::vec3 snapped;
    if (!crowd_ || !nearest_point(p, snapped)) return false;
    unplace(*r);
    a.transform().set_position(snapped);
    return place(*r);
}

void NavWorld::face_motion(AgentRec& r, float dt) {
    const float* v = crowd_->getAgent(r.index)->vel;
    // Below 1 cm/s the direction is mostly noise and would make the agent twitch.
    if (v[0] * v[0] + v[2] * v[2] < 1e-4f) return;
    Transform& t = r.agent->transform();
    const float want = glm::degrees(std::atan2(v[0], v[2]));
    const float have = t.euler_angles().y;
    // Wraps the difference to the shorter way round: want 170 and have -170 give 340, then 880,
    // 160 after the remainder and finally -20.
    float diff = std::fmod(want - have + 540.0f, 360.0f) - 180.0f;
    const float max_turn = std::max(0.0f, r.agent->angular_speed) * dt;
    diff = std::clamp(diff, -max_turn, max_turn);
    // Pitch and roll are set to zero, so a moving agent stays upright.
    t.set_rotation(quat_from_euler({0.0f, have + diff, 0.0f}));
}

void NavWorld::animate(float dt) {
    if (!crowd_) return;
    for (AgentRec* r : order_) {
        if (r->index < 0 && !place(*r)) continue;
        // moved by code since our last write: jump there
        if (r->agent->transform().version() != r->written_version) {
            const glm::vec3 p = r->agent->transform().position();
            glm::vec3 snapped;
            // only a new position counts: turning the agent to face something keeps it on its way
            if (p != r->written_position && nearest_point(p, snapped)) {
                unplace(*r);
                r->agent->transform().set_position(snapped);
                place(*r);
            }
            // Noted even when only the rotation changed or no walkable point was near, so the same
            // change is not examined again next frame.
            r->written_version = r->agent->transform().version();
            r->written_position = r->agent->transform().position();
        }
        apply_params(*r);
    }
    // With time standing still, moves and settings are still taken in, but nobody advances.
    if (dt <= 0.0f) return;
    crowd_->update(dt, nullptr);
    for (AgentRec* r : order_) {
        if (r->index < 0) continue;
        dtCrowdAgent* ag = crowd_->getEditableAgent(r->index);
        Transform& t = r->agent->transform();
        t.set_position({ag->npos[0], ag->npos[1], ag->npos[2]});
        face_motion(*r, dt);
        // The agent has just moved, so a distance measured earlier in this frame no longer holds.
        r->measured_frame = ~0ull;
        if (r->has_target && !r->arrived) {
            const float stop = std::max(r->agent->stopping_distance, kArriveDistance);
            // the path is never shorter than the straight line, so most frames skip the path query
            if (glm::distance(t.position(), r->target) <= stop && remaining_distance(*r->agent) <= stop) {
                // has_target stays set, so has_path and destination keep answering after arrival.
                // Zeroing the velocities stops the agent from gliding on in the next step.
                r->arrived = true;
                crowd_->resetMoveTarget(r->index);
                dtVset(ag->vel, 0, 0, 0);
                dtVset(ag->nvel, 0, 0, 0);
                dtVset(ag->dvel, 0, 0, 0);
            }
        }
        // Comes last because the position, and often the rotation, were written above.
        r->written_version = t.version();
        r->written_position = t.position();
    }
}

}  // namespace cl
