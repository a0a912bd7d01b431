/*
 * Keeps each collider's world-space shape as Box2D pieces and answers point, overlap and ray
 * queries on them. Create and Update go through Impl::Place, which rebuilds the slot's Geometry
 * and then creates, moves or removes its proxy in the dynamic tree. Queries run in two steps: the
 * tree yields ids whose enlarged boxes match, then the Geometry of each candidate is tested
 * exactly. A shape id is an index into the slot list, and the tree carries that id as user data to
 * lead from a proxy back to its slot.
 */
#include "box2d/ShapeTree2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

namespace rb::box2d {
namespace {

// Below these a segment has no length and a polygon no area.
constexpr float kMinLength = 1e-6f;
constexpr float kMinArea = 1e-10f;

b2Vec2 B2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 Glm(const b2Vec2& v) { return {v.x, v.y}; }

// Shapes arrive already in world space, so each Box2D test here runs with this one identity
// transform.
const b2Transform& Identity() {
    static const b2Transform xf = [] {
        b2Transform t;
        t.SetIdentity();
        return t;
    }();
    return xf;
}

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: positive for counter-clockwise outlines, negative for clockwise ones. For (0,0),
// (2,0), (2,1) the cross products are 0, 2 and 0, which gives an area of 1.
float SignedArea(const std::vector<glm::vec2>& p) {
    float twice = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) twice += Cross(p[i], p[(i + 1) % n]);
    return twice * 0.5f;
}

// A convex, counter-clockwise polygon of 3..8 vertices, set up by hand so that
// Box2D's welding and hull steps never drop or replace vertices. Zero radius:
// queries test the exact outline.
bool MakePolygon(const glm::vec2* v, int count, b2PolygonShape& out) {
    out.m_count = count;
    glm::vec2 centroid{0, 0};
    for (int i = 0; i < count; ++i) {
        glm::vec2 edge = v[(i + 1) % count] - v[i];
        float len = glm::length(edge);
        // Checked before the divisions by len. On failure `out` is only partly filled, so callers
        // must discard it.
        if (len < kMinLength) return false;
        out.m_vertices[i] = B2(v[i]);
        // The edge turned a quarter clockwise, which points outwards only for counter-clockwise
        // input: a bottom edge (2,0) gives the normal (0,-1).
        out.m_normals[i] = b2Vec2(edge.y / len, -edge.x / len);
        centroid += v[i];
    }
    out.m_centroid = B2(centroid / float(count));
    out.m_radius = 0;
    return true;
}

// Expects a counter-clockwise outline, where a right turn has a negative cross product. Straight
// corners give 0 and pass, so they remain as vertices.
bool IsConvex(const std::vector<glm::vec2>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) < 0) return false;
    return true;
}

// Needs a, b, c counter-clockwise; points on the border count as inside.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon into triangles.
void Triangulate(const std::vector<glm::vec2>& p, std::vector<b2PolygonShape>& out) {
    // Indices into p of the corners not yet cut off, still in outline order.
    std::vector<size_t> idx(p.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    auto emit = [&](size_t a, size_t b, size_t c) {
        glm::vec2 tri[3] = {p[a], p[b], p[c]};
        // Drops slivers, and also clockwise triangles, whose cross product is negative.
        if (Cross(tri[1] - tri[0], tri[2] - tri[0]) * 0.5f < kMinArea) return;
        b2PolygonShape shape;
        if (MakePolygon(tri, 3, shape)) out.push_back(shape);
    };
    // Each round either removes one corner or returns, so the loop ends.
    while (idx.size() > 3) {
        size_t n = idx.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            size_t a = idx[(i + n - 1) % n], b = idx[i], c = idx[(i + 1) % n];
            if (Cross(p[b] - p[a], p[c] - p[b]) <= 0) continue;  // reflex or flat corner
            bool ear = true;
            // A corner at the same position as a, b or c does not block the ear; otherwise an
            // outline that touches itself at a repeated point could lose valid ears.
            for (size_t k : idx)
                if (k != a && k != b && k != c && p[k] != p[a] && p[k] != p[b] && p[k] != p[c] &&
                    InTriangle(p[k], p[a], p[b], p[c])) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            emit(a, b, c);
            idx.erase(idx.begin() + long(i));
            clipped = true;
        }
        // With no ear left the index list would stop shrinking, so this branch has to leave the
        // loop.
        if (!clipped) {
            // Not a simple polygon (it crosses itself): cover the rest with a fan.
            for (size_t i = 1; i + 1 < idx.size(); ++i) emit(idx[0], idx[i], idx[i + 1]);
            return;
        }
    }
    if (idx.size() == 3) emit(idx[0], idx[1], idx[2]);
}

// One collider's shape as Box2D pieces.
struct Geometry {
    // `circle` means something only while this is set; Build fills it even when the radius or
    // centre is rejected.
    bool hasCircle = false;
    b2CircleShape circle;
    std::vector<b2PolygonShape> polygons;
    std::vector<b2EdgeShape> edges;
    Bounds2D bounds;

    bool Empty() const { return !hasCircle && polygons.empty() && edges.empty(); }

    void Build(const WorldShape2D& shape) {
        hasCircle = false;
        polygons.clear();
        edges.clear();
        // Taken from the shape as given, before degenerate parts are dropped. Users of the bounds
        // first check that the geometry is not empty.
        bounds = shape.Bounds();
        switch (shape.kind) {
        case WorldShape2D::Kind::Circle:
            hasCircle = shape.radius >= kMinLength && std::isfinite(shape.radius) && std::isfinite(shape.centre.x) &&
                        std::isfinite(shape.centre.y);
            circle.m_p = B2(shape.centre);
            circle.m_radius = shape.radius;
            break;
        case WorldShape2D::Kind::Polyline:
            for (size_t i = 0; i + 1 < shape.points.size(); ++i) {
                glm::vec2 a = shape.points[i], b = shape.points[i + 1];
                // Written as a negated >= so that a NaN length, which fails every comparison, is
                // skipped as well.
                if (!(glm::length(b - a) >= kMinLength)) continue;
                b2EdgeShape edge;
                edge.SetTwoSided(B2(a), B2(b));
                // Box2D gives edges a small skin radius by default; zero makes the tests use the
                // bare segment.
                edge.m_radius = 0;
                edges.push_back(edge);
            }
            break;
        case WorldShape2D::Kind::Polygon: {
            std::vector<glm::vec2> p;
            p.reserve(shape.points.size());
            for (glm::vec2 v : shape.points) {
                // One non-finite corner leaves the whole polygon empty, since the piece lists were
                // cleared above.
                if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
                // Drops a point that repeats its predecessor; the loop below does the same for
                // closing points that repeat the first. (0,0), (1,0), (1,1), (0,0) thus becomes
                // three corners.
                if (p.empty() || glm::length(v - p.back()) >= kMinLength) p.push_back(v);
            }
            while (p.size() > 1 && glm::length(p.front() - p.back()) < kMinLength) p.pop_back();
            if (p.size() < 3) break;
            float area = SignedArea(p);
            if (std::abs(area) < kMinArea) break;
            // IsConvex, MakePolygon and Triangulate all rely on counter-clockwise order.
            if (area < 0) std::reverse(p.begin(), p.end());
            // The count is tested first because MakePolygon writes into Box2D's fixed arrays of
            // b2_maxPolygonVertices entries.
            if (p.size() <= size_t(b2_maxPolygonVertices) && IsConvex(p)) {
                b2PolygonShape poly;
                if (MakePolygon(p.data(), int(p.size()), poly)) polygons.push_back(poly);
            } else {
                Triangulate(p, polygons);
            }
            break;
        }
        }
    }

    template <class F>
    void ForEachPiece(F&& f) const {
        if (hasCircle) f(static_cast<const b2Shape&>(circle));
        for (auto& p : polygons) f(static_cast<const b2Shape&>(p));
        for (auto& e : edges) f(static_cast<const b2Shape&>(e));
    }

    // Edges are left out because a line encloses no area.
    bool Contains(glm::vec2 point) const {
        b2Vec2 p = B2(point);
        if (hasCircle && circle.TestPoint(Identity(), p)) return true;
        for (auto& poly : polygons)
            if (poly.TestPoint(Identity(), p)) return true;
        return false;
    }

    bool Overlaps(const Geometry& other) const {
        bool hit = false;
        ForEachPiece([&](const b2Shape& a) {
            // ForEachPiece cannot be stopped, so the flag turns the remaining calls into cheap
            // no-ops after the first hit.
            if (hit) return;
            other.ForEachPiece([&](const b2Shape& b) {
                if (!hit && b2TestOverlap(&a, 0, &b, 0, Identity(), Identity())) hit = true;
            });
        });
        return hit;
    }
};

b2AABB ToAabb(const Bounds2D& b) {
    b2AABB box;
    box.lowerBound = B2(b.min);
    box.upperBound = B2(b.max);
    return box;
}

} // namespace

struct ShapeTree2D::Impl {
    struct Slot {
        Geometry geometry;
        int proxy = b2_nullNode;  // none while the shape is empty
        bool live = false;
    };
    b2DynamicTree tree;
    // Create may grow this vector, so a Slot reference must not be kept across it.
    std::vector<Slot> slots;
    std::vector<int> freeSlots;

    // The id itself is stored in the pointer value; it is never dereferenced.
    static void* UserOf(int id) { return reinterpret_cast<void*>(intptr_t(id)); }
    int IdOf(int proxy) const { return int(reinterpret_cast<intptr_t>(tree.GetUserData(proxy))); }

    void Place(int id, const WorldShape2D& shape) {
        Slot& s = slots[size_t(id)];
        s.geometry.Build(shape);
        // An empty shape keeps its id but leaves the tree, so no query finds it until an Update
        // gives it a usable shape.
        if (s.geometry.Empty()) {
            if (s.proxy != b2_nullNode) tree.DestroyProxy(s.proxy);
            s.proxy = b2_nullNode;
            return;
        }
        b2AABB box = ToAabb(s.geometry.bounds);
        if (s.proxy == b2_nullNode) s.proxy = tree.CreateProxy(box, UserOf(id));
        else tree.MoveProxy(s.proxy, box, b2Vec2_zero);  // no motion guess: shapes jump (drags, snaps)
    }

    template <class F>
    void Candidates(const b2AABB& box, F&& f) const {
        // Adapts f to the callback object b2DynamicTree expects. It is called for each proxy whose
        // enlarged box overlaps `box`, so f must still test exactly; returning true continues the
        // search.
        struct Callback {
            const Impl* self;
            F* f;
            bool QueryCallback(int32 proxy) {
                (*f)(self->IdOf(proxy));
                return true;
            }
        } callback{this, &f};
        tree.Query(&callback, box);
    }
};

ShapeTree2D::ShapeTree2D() : impl_(std::make_unique<Impl>()) {}
ShapeTree2D::~ShapeTree2D() = default;

int ShapeTree2D::Create(const WorldShape2D& shape) {
    int id;
    // The id freed last is reused first: after destroying 2 and then 5, the next two calls return
    // 5 and 2.
    if (!impl_->freeSlots.empty()) {
        id = impl_->freeSlots.back();
        impl_->freeSlots.pop_back();
    } else {
        id = int(impl_->slots.size());
        impl_->slots.emplace_back();
    }
    impl_->slots[size_t(id)].live = true;
    impl_->Place(id, shape);
    return id;
}

void ShapeTree2D::Update(int id, const WorldShape2D& shape) { impl_->Place(id, shape); }

void ShapeTree2D::Destroy(int id) {
    Impl::Slot& s = impl_->slots[size_t(id)];
    // Must come before the reset below, which forgets the proxy number.
    if (s.proxy != b2_nullNode) impl_->tree.DestroyProxy(s.proxy);
    s = Impl::Slot{};
    // Each id may be destroyed only once per Create; a second entry here would hand the same slot
    // to two shapes.
    impl_->freeSlots.push_back(id);
}

bool ShapeTree2D::BoundsOf(int id, Bounds2D& out) const {
    const Impl::Slot& s = impl_->slots[size_t(id)];
    if (s.proxy == b2_nullNode) return false;
    out = s.geometry.bounds;
    return true;
}

void ShapeTree2D::QueryPoint(glm::vec2 point, std::vector<int>& out) const {
    out.clear();
    b2AABB box;
    box.lowerBound = box.upperBound = B2(point);
    impl_->Candidates(box, [&](int id) {
        if (impl_->slots[size_t(id)].geometry.Contains(point)) out.push_back(id);
    });
}

void ShapeTree2D::QueryShape(const WorldShape2D& query, std::vector<int>& out) const {
    out.clear();
    Geometry q;
    // The query shape goes through the same cleaning as stored ones, so a degenerate query finds
    // nothing.
    q.Build(query);
    if (q.Empty()) return;
    impl_->Candidates(ToAabb(q.bounds), [&](int id) {
        if (impl_->slots[size_t(id)].geometry.Overlaps(q)) out.push_back(id);
    });
}

void ShapeTree2D::QueryOverlapping(int id, std::vector<int>& out) const {
    out.clear();
    const Impl::Slot& s = impl_->slots[size_t(id)];
    if (s.proxy == b2_nullNode) return;
    impl_->Candidates(ToAabb(s.geometry.bounds), [&](int other) {
        // The shape's own proxy lies in the searched box too, hence the id check.
        if (other != id && impl_->slots[size_t(other)].geometry.Overlaps(s.geometry)) out.push_back(other);
    });
}

void ShapeTree2D::Raycast(glm::vec2 from, glm::vec2 to, std::vector<ShapeRayHit>& out) const {
    out.clear();
    glm::vec2 delta = to - from;
    float length = glm::length(delta);
    // A zero-length segment has no direction for `back`; the negated test also rejects NaN.
    if (!(length > 0) || !std::isfinite(length)) return;
    glm::vec2 back = -delta / length;
    struct Callback {
        const Impl* self;
        glm::vec2 from, back;
        std::vector<ShapeRayHit>* out;
        float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
            int id = self->IdOf(proxy);
            const Geometry& g = self->slots[size_t(id)].geometry;
            if (g.Contains(from)) {
                out->push_back({id, from, back, 0});
                // Returning the fraction unchanged keeps the segment at full length, whereas 0
                // would end the whole cast.
                return input.maxFraction;
            }
            // The fraction 2 lies beyond the valid 0..1, so any piece hit replaces it, and a shape
            // with no hit fails the <= 1 test below.
            ShapeRayHit best{id, {}, {}, 2};
            // A shape may consist of several pieces; keeping the smallest fraction reports it
            // once, at its nearest point.
            g.ForEachPiece([&](const b2Shape& piece) {
                b2RayCastOutput hit;
                if (piece.RayCast(&hit, input, Identity(), 0) && hit.fraction < best.fraction) {
                    best.fraction = hit.fraction;
                    best.normal = Glm(hit.normal);
                }
            });
            if (best.fraction <= 1) {
                // For a segment from (0,0) to (10,0), a fraction of 0.25 gives (2.5,0).
                best.point = Glm(input.p1) + best.fraction * (Glm(input.p2) - Glm(input.p1));
                out->push_back(best);
            }
            return input.maxFraction;  // keep going: every shape along the segment
        }
    } callback{impl_.get(), from, back, &out};
    b2RayCastInput input;
    input.p1 = B2(from);
    input.p2 = B2(to);
    input.maxFraction = 1;
    impl_->tree.RayCast(&callback, input);
}

} // namespace rb::box2d

namespace rb {

std::unique_ptr<ShapeIndex2D> CreateShapeIndex2D() { return std::make_unique<box2d::ShapeTree2D>(); }

} // namespace rb
