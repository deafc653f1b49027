// One record per class for the life of the process, found by type only when a component arrives without one.
#include "engine/core/ComponentClass.h"

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"

namespace Norix {

namespace {

struct Records {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>> byType;
    std::vector<bool (*)(const Component*)> tests;  // by key
};

// Never destroyed: records are referenced from function-local statics that outlive any exit order.
Records& TheRecords() {
    static auto* records = new Records;
    return *records;
}

}  // namespace

const ComponentClass& ComponentClass::Enter(const std::type_info& type, bool hasUpdate, bool hasLateUpdate) {
    Records& records = TheRecords();
    std::lock_guard lock(records.mutex);
    auto& record = records.byType[std::type_index(type)];
    if (!record) record.reset(new ComponentClass(type, hasUpdate, hasLateUpdate));
    // A record first made from an instance assumed per-frame work; now the class itself has said.
    record->hasUpdate_ = hasUpdate;
    record->hasLateUpdate_ = hasLateUpdate;
    return *record;
}

const ComponentClass& ComponentClass::OfComponent(const Component& component) {
    Records& records = TheRecords();
    const std::type_info& type = typeid(component);
    std::lock_guard lock(records.mutex);
    auto& record = records.byType[std::type_index(type)];
    if (!record) record.reset(new ComponentClass(type, true, true));
    return *record;
}

std::size_t ComponentClass::NewKey(Test test) {
    Records& records = TheRecords();
    std::lock_guard lock(records.mutex);
    records.tests.push_back(test);
    return records.tests.size() - 1;
}

bool ComponentClass::Learn(std::size_t key, const Component& sample) const {
    Test test = nullptr;
    {
        Records& records = TheRecords();
        std::lock_guard lock(records.mutex);
        test = records.tests[key];
    }
    const bool is = test(&sample);
    if (answers_.size() <= key) answers_.resize(key + 1, Answer::Unknown);
    answers_[key] = is ? Answer::Yes : Answer::No;
    return is;
}

}  // namespace Norix
