// A pooler over small in-code templates, filled from a configuration the test writes.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Template.h"
#include "engine/scene/TemplateDescription.h"
#include "pool/ObjectPooler.h"
#include "pool/PoolTypes.h"
#include "pool/PooledObjectsInfo.h"
#include "tests/support/EngineFixture.h"

namespace PoolTest {

class PoolFixture : public NorixTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ObjectPool::RegisterPoolTypes();
        listener_ = Norix::Log::AddListener([this](const Norix::LogEntry& entry) {
            if (entry.level == Norix::LogLevel::Warning)
                warningContexts.push_back(entry.context);
        });
    }
    void TearDown() override {
        Norix::Log::RemoveListener(listener_);
        EngineFixture::TearDown();
    }

    // A template of one empty object named `name`.
    Norix::Template& MakeTemplate(const std::string& name, Norix::Json components = Norix::Json::array()) {
        templates_.push_back(std::make_unique<Norix::Template>(
            "templates/" + name + ".json",
            Norix::TemplateDescription{{{"name", name}, {"components", std::move(components)}}}));
        return *templates_.back();
    }

    // A pooler at `position` filled from `lines`; its Awake runs once the configuration is in place.
    ObjectPool::ObjectPooler& MakePooler(std::vector<ObjectPool::ObjectInfo> lines,
                                         const Norix::Vec3& position = Norix::Vec3(0.0f)) {
        infos_.push_back(std::make_unique<ObjectPool::PooledObjectsInfo>());
        infos_.back()->list = std::move(lines);
        auto& object = CreateObject("Pooler");
        object.GetTransform().SetPosition(position);
        object.SetActive(false);
        auto* pooler = object.AddComponent<ObjectPool::ObjectPooler>();
        pooler->pooledObjectsInfo = infos_.back().get();
        object.SetActive(true);
        return *pooler;
    }

    // The context object of every warning, in order (the log capture keeps texts only).
    std::vector<const Norix::Object*> warningContexts;

private:
    int listener_ = 0;
    std::vector<std::unique_ptr<Norix::Template>> templates_;
    std::vector<std::unique_ptr<ObjectPool::PooledObjectsInfo>> infos_;
};

}  // namespace PoolTest
