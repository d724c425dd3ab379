/*
 * Turns boxes into a navigation mesh that Detour can search. Surface boxes become triangles, which
 * are voxelised into a height field; obstacle footprints are then cut from its compact form, and
 * the rest is shrunk by the agent radius, split into regions, traced to contours and rebuilt as
 * polygons with a detail mesh for heights. Each stage reads the result of an earlier one, so their
 * order is fixed. A failed stage fills the error text and returns null, and the intermediate
 * Recast objects are freed on every exit by their owning pointers.
 */
#include "platform/nav/nav_mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace cl {

namespace {

// Detour's default query filter accepts a polygon that has at least one flag bit set, so a polygon
// left at 0 is never found or crossed.
constexpr unsigned short kWalkableFlag = 1;

// Recast objects must go back through their own free functions, not delete; the overloads let one
// deleter type serve them all.
struct Freer {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Freer>;

// the 8 corners of a box, bottom face first (local y = -h), counter-clockwise seen from above
std::array<glm::vec3, 8> corners(const NavBox& b) {
    const glm::vec3 h = b.size * 0.5f;
    const glm::vec3 local[8] = {{-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z},
                                {-h.x, h.y, -h.z},  {-h.x, h.y, h.z},  {h.x, h.y, h.z},  {h.x, h.y, -h.z}};
    std::array<glm::vec3, 8> out;
    for (int i = 0; i < 8; ++i)
        out[static_cast<std::size_t>(i)] = glm::vec3(b.pose * glm::vec4(local[i], 1.0f));
    return out;
}

// 12 triangles of a box, wound so that the top faces up (Recast reads walkability from the winding)
void add_box(const NavBox& b, std::vector<float>& verts, std::vector<int>& tris) {
    // Indices are offset by the vertices already present, so many boxes share one array: the
    // second box starts at 8.
    const int base = static_cast<int>(verts.size() / 3);
    for (const glm::vec3& c : corners(b)) verts.insert(verts.end(), {c.x, c.y, c.z});
    static const int faces[12][3] = {{4, 5, 6}, {4, 6, 7}, {0, 2, 1}, {0, 3, 2}, {0, 1, 5}, {0, 5, 4},
                                     {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    for (const auto& f : faces) tris.insert(tris.end(), {base + f[0], base + f[1], base + f[2]});
}

// convex hull of the box seen from above (x, z), counter-clockwise, as Recast's area marking wants
std::vector<float> footprint(const NavBox& b, float& ymin, float& ymax) {
    auto pts = corners(b);
    ymin = ymax = pts[0].y;
    for (auto& p : pts) {
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    // The chain below needs its points ordered by x, then z.
    std::sort(pts.begin(), pts.end(),
              [](const glm::vec3& a, const glm::vec3& c) { return a.x != c.x ? a.x < c.x : a.z < c.z; });
    auto cross = [](const glm::vec3& o, const glm::vec3& a, const glm::vec3& c) {
        return (a.x - o.x) * (c.z - o.z) - (a.z - o.z) * (c.x - o.x);
    };
    // The first pass writes at most 8 points and the second at most 7, so 16 slots are enough.
    std::vector<glm::vec3> hull(16);
    int k = 0;
    for (int i = 0; i < 8; ++i) {  // monotone chain
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The walk back starts at 6 because pts[7] already ends the first chain, and t stops it from
    // popping points of that chain. The <= 0 test drops duplicate and collinear points, so an
    // upright box, whose corners coincide in pairs from above, comes out with 4 points.
    for (int i = 6, t = k + 1; i >= 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    std::vector<float> out;
    // The last hull point repeats the first and is left out.
    for (int i = 0; i < k - 1; ++i) out.insert(out.end(), {hull[i].x, ymin, hull[i].z});
    return out;
}

}  // namespace

dtNavMesh* build_nav_mesh(const std::vector<NavBox>& surfaces, const std::vector<NavBox>& obstacles,
                          const NavBuildSettings& s, std::string& error) {
    if (surfaces.empty()) {
        error = "no walkable surface";
        return nullptr;
    }
    std::vector<float> verts;
    std::vector<int> tris;
    for (const NavBox& b : surfaces) add_box(b, verts, tris);
    const int nv = static_cast<int>(verts.size() / 3);
    const int nt = static_cast<int>(tris.size() / 3);

    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cell_size;
    cfg.ch = s.cell_height;
    cfg.walkableSlopeAngle = s.max_slope;
    // Height and radius round up and climb rounds down, so that rounding to cells errs on the
    // strict side. The default settings give 20 cells of height, 4 of climb and 2 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.max_climb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region sizes count cells, not metres: with 0.25 m cells, 64 cells are 4 square metres, and
    // isolated areas below that are dropped.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour's own limit per polygon is 6, and it refuses data built with more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    // Recast rounds surface heights up to the next cell; put the first surface's top just under a cell
    // boundary so that floors come out at their true height
    float top = -1e30f;
    for (const glm::vec3& c : corners(surfaces.front())) top = std::max(top, c.y);
    // Example: a top 1 m above the lower bound with 0.1 m cells gives 11 cells, and the bound
    // moves to 1.099 m below the top. The top then lies 10.99 cells up, rounds to 11 and comes out
    // only 1 mm too high. The added cell keeps the new bound below the old one.
    const float cells = std::ceil((top - cfg.bmin[1]) / cfg.ch) + 1.0f;
    cfg.bmin[1] = top - (cells - 0.01f) * cfg.ch;
    cfg.bmax[1] += s.agent_height;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    Owned<rcHeightfield> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "cannot allocate the height field";
        return nullptr;
    }
    // Zero is the unwalkable area; the marking call writes only the triangles within the slope
    // limit, so the others must start at zero.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *hf,
                              cfg.walkableClimb)) {
        error = "cannot rasterize the surfaces";
        return nullptr;
    }
    // This filter can make spans walkable again while the next two only take walkability away, so
    // it has to run first.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        error = "cannot build the compact height field";
        return nullptr;
    }
    hf.reset();
    // obstacles are cut out before erosion, so agents keep their radius from them too
    for (const NavBox& o : obstacles) {
        float ymin = 0, ymax = 0;
        const std::vector<float> poly = footprint(o, ymin, ymax);
        // Fewer than three points (9 floats) enclose no area, as with a box that has no width.
        if (poly.size() < 9) continue;
        // The range reaches down by the climb height, so an obstacle hovering slightly above a
        // floor still cuts it: with a climb of 0.4 m, one whose bottom is 0.3 m up does.
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(poly.size() / 3), ymin - s.max_climb, ymax,
                             RC_NULL_AREA, *chf);
    }
    // Regions grow from the distance field, which must be measured after erosion has moved the
    // borders.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "cannot build the regions";
        return nullptr;
    }
    Owned<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        error = "cannot build the contours";
        return nullptr;
    }
    Owned<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        error = "cannot build the polygons";
        return nullptr;
    }
    Owned<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "cannot build the detail mesh";
        return nullptr;
    }
    // Earlier stages can succeed with no polygons at all, for instance when a surface is so narrow
    // that erosion removes it.
    if (pmesh->npolys == 0) {
        error = "nothing is walkable";
        return nullptr;
    }
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams p;
    // Zeroing leaves the optional inputs, such as off-mesh links, switched off.
    std::memset(&p, 0, sizeof(p));
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // Detour takes these in metres, unlike the cell counts given to Recast above.
    p.walkableHeight = s.agent_height;
    p.walkableRadius = s.agent_radius;
    p.walkableClimb = s.max_climb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        error = "cannot create the navigation data";
        return nullptr;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    // With this flag the mesh takes over the data once init succeeds; after a failure the data
    // still belongs here and is freed by hand.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        error = "cannot initialise the navigation mesh";
        return nullptr;
    }
    return mesh;
}

}  // namespace cl
