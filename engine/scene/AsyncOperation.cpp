// Parsing fills the first 90% of the progress; activation the rest.
#include "engine/scene/AsyncOperation.h"

#include "engine/scene/SceneParseJob.h"

namespace Norix {

float AsyncOperation::Progress() const {
    if (done_)
        return 1.0f;
    return job_ ? 0.9f * job_->Progress() : 0.0f;
}

}  // namespace Norix
