// Cost of one fixed physics step in a forest of static colliders crossed by 20 moving trigger volumes, in
// Norix's overlap world and, side by side, in Bullet's collision world (dbvt broadphase, pair cache, contact
// manifolds) on the same scene. Ends with a table of both and their ratio per scene size.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using Norix::ShapeType;
using Norix::Vec3;

// Both scenes build this many movers from the same MakeMovers call. RunSteps adds the number to
// the static count for the "colliders" counter, so Arg(500) reports 520.
constexpr int kMovers = 20;
constexpr float kTreeSpacing = 3.0f;         // world units between neighbouring trees
constexpr float kMoverStepDistance = 0.12f;  // 6 units per second at 50 steps per second

// One collider of the scene.
struct Placement {
    // The type decides which sizes count: a box reads boxSize, a sphere radius, a capsule radius
    // and height. The others keep their defaults and are ignored.
    ShapeType type = ShapeType::Box;
    bool lying = false;  // a capsule along its local x axis instead of upright
    Vec3 position{0.0f};
    float yawDegrees = 0.0f;
    Vec3 boxSize{1.0f};
    float radius = 0.5f;
    // Full height with both caps, so it must be at least twice the radius. BulletScene::Add
    // subtracts the caps from it.
    float height = 2.0f;
};

// The shape's own position and yaw stay at their defaults. A mover is therefore created at the
// origin and gets its real pose from MoverPose in the first Step.
struct MoverPath {
    Placement shape;
    Vec3 center{0.0f};
    float pathRadius = 1.0f;
    float phase = 0.0f;
};

// Trees (capsules), rocks (turned boxes) and bushes (spheres) on a jittered grid of constant density.
std::vector<Placement> MakeForest(int count) {
    // The fixed seed gives both scenes the same forest for the same count, which the comparison
    // depends on. Adding, removing or reordering a draw below changes every placement after it.
    std::mt19937 random(42);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The smallest square grid that holds count: 500 gives a side of 23, with 21 full rows and 17
    // colliders in the next. The area grows with the count, so larger scenes are wider, not
    // denser.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    std::vector<Placement> forest;
    for (int i = 0; i < count; ++i) {
        Placement p;
        // The jitter moves each centre by up to 0.8 either way on x and z, so neighbours in a row
        // stay at least 1.4 apart along x.
        p.position = Vec3(static_cast<float>(i % side) * kTreeSpacing + (unit(random) - 0.5f) * 1.6f, 0.0f,
                          static_cast<float>(i / side) * kTreeSpacing + (unit(random) - 0.5f) * 1.6f);
        const float kind = unit(random);
        // About half are capsules, three tenths boxes and the remaining fifth spheres.
        if (kind < 0.5f) {
            p.type = ShapeType::Capsule;
            p.radius = 0.3f + 0.2f * unit(random);
            p.height = 3.0f + 2.0f * unit(random);
            // Half the height lifts the shape onto the ground plane: a capsule 4 high is centred
            // at y = 2. The other two kinds do the same with their own half height.
            p.position.y = p.height * 0.5f;
        } else if (kind < 0.8f) {
            p.type = ShapeType::Box;
            p.boxSize = Vec3(0.6f + unit(random), 0.6f + unit(random), 0.6f + unit(random));
            p.yawDegrees = 360.0f * unit(random);
            p.position.y = p.boxSize.y * 0.5f;
        } else {
            p.type = ShapeType::Sphere;
            p.radius = 0.5f + 0.5f * unit(random);
            p.position.y = p.radius;
        }
        forest.push_back(p);
    }
    return forest;
}

// Tractor-like bodies, crushers and station-sized spheres driving circles across the forest.
std::vector<MoverPath> MakeMovers(int forestCount) {
    // A generator of its own keeps the movers independent of the draws made for the forest.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Must match the grid edge in MakeForest, or the circles miss the forest. For 500 statics it
    // is 23 * 3 = 69 units.
    const float side = std::ceil(std::sqrt(static_cast<float>(forestCount))) * kTreeSpacing;
    std::vector<MoverPath> movers;
    for (int i = 0; i < kMovers; ++i) {
        MoverPath m;
        // Twenty movers give seven boxes, seven capsules and six spheres.
        switch (i % 3) {
            case 0:
                m.shape.type = ShapeType::Box;
                m.shape.boxSize = Vec3(2.0f, 1.5f, 3.0f);
                break;
            case 1:
                m.shape.type = ShapeType::Capsule;
                m.shape.radius = 0.6f;
                m.shape.height = 3.0f;
                m.shape.lying = true;
                break;
            default:
                m.shape.type = ShapeType::Sphere;
                m.shape.radius = 1.5f;
                break;
        }
        // Centres keep to the middle of the forest, from 0.2 to 0.8 of its side, at a height where
        // the bodies meet the trunks and rocks. With a path radius of up to 0.25 of the side, a
        // circle can reach slightly past the edge.
        m.center = Vec3(side * (0.2f + 0.6f * unit(random)), 1.0f, side * (0.2f + 0.6f * unit(random)));
        // Stays above zero for a forest with at least one collider; MoverPose divides by it.
        m.pathRadius = side * (0.1f + 0.15f * unit(random));
        m.phase = 6.2831853f * unit(random);
        movers.push_back(m);
    }
    return movers;
}

// Position and heading (degrees about y) of a mover after `step` fixed steps.
void MoverPose(const MoverPath& m, long step, Vec3& position, float& yawDegrees) {
    // Arc length over radius gives the turn per step: on a radius of 12, 0.12 units are 0.01
    // radians. The pose depends on the step number alone, so no error adds up and both scenes see
    // identical poses at the same step.
    const float angle = m.phase + kMoverStepDistance / m.pathRadius * static_cast<float>(step);
    position = m.center + Vec3(std::cos(angle), 0.0f, std::sin(angle)) * m.pathRadius;
    // The direction of travel is (-sin, 0, cos), and the yaw is measured from +z. At angle 0 the
    // mover heads along +z with yaw 0; a quarter turn later it heads along -x with yaw -90.
    yawDegrees = std::atan2(-std::sin(angle), std::cos(angle)) * 57.29578f;  // facing along the circle
}

// ----- Norix -----

class ContactCounter : public Norix::Component {
public:
    long enters = 0;
    long stays = 0;
    void OnTriggerEnter(Norix::Collider&) override { ++enters; }
    void OnTriggerStay(Norix::Collider&) override { ++stays; }
};

class NorixScene {
public:
    // Only the movers become triggers and carry a ContactCounter. Transforms and counters are
    // appended in the order of movers_, so index i means the same mover in Step.
    explicit NorixScene(int count) : engine_(Norix::EngineSettings{}), movers_(MakeMovers(count)) {
        for (const Placement& p : MakeForest(count)) AddCollider(p, false);
        for (const MoverPath& m : movers_) {
            Norix::Collider& collider = AddCollider(m.shape, true);
            moverTransforms_.push_back(&collider.GetTransform());
            counters_.push_back(collider.GetSceneObject().AddComponent<ContactCounter>());
        }
        world_ = &engine_.GetSubsystem<Norix::PhysicsWorld>();
    }

    // Poses are written before the world steps, so contacts belong to the current positions. The
    // physics world is stepped directly instead of through Engine::Step, which keeps other frame
    // work out of the measured time.
    void Step() {
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            Vec3 position;
            float yaw;
            MoverPose(movers_[i], step_, position, yaw);
            moverTransforms_[i]->SetPositionAndRotation(position,
                                                        Norix::QuatFromEuler(Vec3(0.0f, yaw, 0.0f)));
        }
        world_->Step();
        ++step_;
    }
    // Contacts reported per step so far.
    double ContactsPerStep() const {
        long total = 0;
        for (const ContactCounter* counter : counters_) total += counter->enters + counter->stays;
        // The average covers every step since construction, including the warm-up in RunSteps;
        // before the first step it is zero.
        return step_ > 0 ? static_cast<double>(total) / static_cast<double>(step_) : 0.0;
    }

private:
    Norix::Collider& AddCollider(const Placement& p, bool isTrigger) {
        Norix::SceneObject& object = engine_.CreateObject("collider");
        object.GetTransform().SetPositionAndRotation(p.position,
                                                     Norix::QuatFromEuler(Vec3(0, p.yawDegrees, 0)));
        // Each type that MakeForest and MakeMovers produce has a case below. A further type needs
        // one here and in BulletScene::Add, because the pointer is used right after the switch.
        Norix::Collider* collider = nullptr;
        switch (p.type) {
            case ShapeType::Box: {
                auto* box = object.AddComponent<Norix::BoxCollider>();
                box->SetSize(p.boxSize);
                collider = box;
                break;
            }
            case ShapeType::Sphere: {
                auto* sphere = object.AddComponent<Norix::SphereCollider>();
                sphere->SetRadius(p.radius);
                collider = sphere;
                break;
            }
            case ShapeType::Capsule: {
                auto* capsule = object.AddComponent<Norix::CapsuleCollider>();
                capsule->SetRadius(p.radius);
                capsule->SetHeight(p.height);
                capsule->SetDirection(p.lying ? Norix::CapsuleDirection::X : Norix::CapsuleDirection::Y);
                collider = capsule;
                break;
            }
        }
        collider->SetTrigger(isTrigger);
        return *collider;
    }

    Norix::Engine engine_;
    std::vector<MoverPath> movers_;
    // Non-owning pointers to components made through engine_, which is declared first and so is
    // destroyed last.
    std::vector<Norix::Transform*> moverTransforms_;
    std::vector<ContactCounter*> counters_;
    Norix::PhysicsWorld* world_ = nullptr;
    long step_ = 0;
};

// ----- Bullet -----

class BulletScene {
public:
    explicit BulletScene(int count) : movers_(MakeMovers(count)) {
        // Static objects neither update their bounds nor pair with each other, as in a tuned game setup.
        world_.setForceUpdateAllAabbs(false);
        for (const Placement& p : MakeForest(count)) {
            // Add sets the pose before the object joins the world. That order matters for statics,
            // since their bounds are taken on joining and not refreshed afterwards.
            btCollisionObject& object = Add(p);
            object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            // With forced updates off, Bullet refreshes the bounds of active objects only; a
            // sleeping state takes the statics out of that pass.
            object.setActivationState(ISLAND_SLEEPING);
            // A pair needs each object's group in the other's mask. Two statics fail this, while a
            // static and a mover pass, as do two movers.
            world_.addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
        for (const MoverPath& m : movers_) {
            btCollisionObject& object = Add(m.shape);
            object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Keeps the movers active, so their bounds follow the transforms written in Step.
            object.setActivationState(DISABLE_DEACTIVATION);
            world_.addCollisionObject(&object, btBroadphaseProxy::SensorTrigger,
                                      btBroadphaseProxy::AllFilter);
            moverObjects_.push_back(&object);
        }
    }
    ~BulletScene() {
        // The world holds raw pointers, and objects_ is destroyed before world_. Without this
        // removal the world's destructor would go through freed objects.
        for (const auto& object : objects_) world_.removeCollisionObject(object.get());
    }

    void Step() {
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            Vec3 position;
            float yaw;
            MoverPose(movers_[i], step_, position, yaw);
            btTransform transform;
            transform.setOrigin(btVector3(position.x, position.y, position.z));
            transform.setRotation(btQuaternion(btVector3(0, 1, 0), yaw * 0.017453293f));
            moverObjects_[i]->setWorldTransform(transform);
        }
        world_.performDiscreteCollisionDetection();
        // Touching pairs from the contact manifolds, compared with the last step's for enter and stay.
        std::swap(previous_, touching_);
        // After the swap this set holds the pairs from two steps ago; those of the last step are
        // now in previous_.
        touching_.clear();
        // A manifold can exist for a pair whose bounds overlap but whose shapes do not touch, so
        // its points have to be examined.
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(i);
            for (int j = 0; j < manifold->getNumContacts(); ++j) {
                // Bullet also keeps points that are slightly apart; only a distance of zero or
                // less counts as touching. One such point settles the pair, hence the break below.
                if (manifold->getContactPoint(j).getDistance() > 0.0f) continue;
                const auto a = static_cast<std::uint64_t>(manifold->getBody0()->getUserIndex());
                const auto b = static_cast<std::uint64_t>(manifold->getBody1()->getUserIndex());
                // The smaller index goes into the upper 32 bits, so body order does not matter:
                // objects 3 and 500 give 3 << 32 | 500 either way.
                const std::uint64_t key = a < b ? (a << 32 | b) : (b << 32 | a);
                // A pair already inserted this step is not counted again. A new one is a stay if
                // the last step had it too, otherwise an enter.
                if (touching_.insert(key).second) ++(previous_.count(key) ? stays_ : enters_);
                break;
            }
        }
        ++step_;
    }
    double ContactsPerStep() const {
        return step_ > 0 ? static_cast<double>(enters_ + stays_) / static_cast<double>(step_) : 0.0;
    }

private:
    btCollisionObject& Add(const Placement& p) {
        std::unique_ptr<btCollisionShape> shape;
        switch (p.type) {
            case ShapeType::Box:
                // Bullet takes half extents, so a box 2 wide is passed as 1.
                shape = std::make_unique<btBoxShape>(btVector3(p.boxSize.x, p.boxSize.y, p.boxSize.z) * 0.5f);
                break;
            case ShapeType::Sphere: shape = std::make_unique<btSphereShape>(p.radius); break;
            case ShapeType::Capsule:
                // Bullet's capsule height excludes the caps.
                if (p.lying) {
                    // A mover capsule of height 3 and radius 0.6 gets a middle part of 1.8.
                    shape = std::make_unique<btCapsuleShapeX>(p.radius, p.height - 2.0f * p.radius);
                } else {
                    shape = std::make_unique<btCapsuleShape>(p.radius, p.height - 2.0f * p.radius);
                }
                break;
        }
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        btTransform transform;
        transform.setOrigin(btVector3(p.position.x, p.position.y, p.position.z));
        transform.setRotation(btQuaternion(btVector3(0, 1, 0), p.yawDegrees * 0.017453293f));
        object->setWorldTransform(transform);
        // Taken before the push, so it equals the object's position in objects_. With 500 statics
        // the movers are 500 to 519. Step builds its pair keys from these unique, non-negative
        // numbers.
        object->setUserIndex(static_cast<int>(objects_.size()));
        shapes_.push_back(std::move(shape));
        objects_.push_back(std::move(object));
        // The reference outlives later growth of the vector, because only the owning pointers move
        // and not the objects. The shape pointer set above stays valid for the same reason.
        return *objects_.back();
    }

    // Declaration order matters here: the dispatcher needs the configuration and the world needs
    // all three members above it, and destruction runs in reverse.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<MoverPath> movers_;
    std::vector<btCollisionObject*> moverObjects_;
    std::unordered_set<std::uint64_t> touching_;
    std::unordered_set<std::uint64_t> previous_;
    long enters_ = 0;
    long stays_ = 0;
    long step_ = 0;
};

// Scene needs a constructor taking the static count, Step and ContactsPerStep. Building it is not
// timed.
template <class Scene>
void RunSteps(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    // These untimed steps also absorb the jump of all movers from the origin to their circles.
    for (int i = 0; i < 50; ++i) scene.Step();  // settle the broadphases
    for (auto _ : state) scene.Step();
    state.counters["colliders"] = static_cast<double>(state.range(0) + kMovers);
    state.counters["contacts_per_step"] = scene.ContactsPerStep();
}

void BM_NorixFixedStep(benchmark::State& state) { RunSteps<NorixScene>(state); }
void BM_BulletFixedStep(benchmark::State& state) { RunSteps<BulletScene>(state); }

// The sizes and the unit must match those of the Bullet benchmark below, as the final table pairs
// results by size and labels them as microseconds.
BENCHMARK(BM_NorixFixedStep)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletFixedStep)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMicrosecond);

// The console report, then one line per scene size with both times and their ratio.
class ComparisonReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the median stands for the size; otherwise the single run does.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Failed runs are skipped, as are aggregates such as mean and deviation. The median is
            // reported after its repetitions and so replaces the single times stored before it.
            if (run.error_occurred || !(median || run.run_type == Run::RT_Iteration)) continue;
            // Any other benchmark name would be filed under Bullet. The argument text is parsed as
            // a plain number, so giving the benchmarks an ArgName would break the parsing.
            const bool norix = run.run_name.function_name == "BM_NorixFixedStep";
            (norix ? norixTimes_ : bulletTimes_)[std::stoi(run.run_name.args)] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%10s %16s %16s %14s\n", "statics", "norix us/step", "bullet us/step", "norix/bullet");
        // The map runs from the smallest size up. A size measured on one side only, for example
        // under a benchmark filter, gets no row. A ratio below 1 means Norix was faster: 12
        // against 16 microseconds prints 0.750.
        for (const auto& [count, norix] : norixTimes_) {
            const auto bullet = bulletTimes_.find(count);
            if (bullet == bulletTimes_.end()) continue;
            std::printf("%10d %16.2f %16.2f %14.3f\n", count, norix, bullet->second, norix / bullet->second);
        }
    }

private:
    std::map<int, double> norixTimes_;
    std::map<int, double> bulletTimes_;
};

}  // namespace

// Written out instead of BENCHMARK_MAIN because the run needs the comparison reporter.
int main(int argc, char** argv) {
    Norix::Log::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows, so anything left over is a mistyped option and ends
    // the program before a long run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ComparisonReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
