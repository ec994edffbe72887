#include "TestSupport.h"

namespace testsupport {

ScratchDir::ScratchDir() = default;

} // namespace testsupport
