// Sets one of the program's test seams (the next answer of a file or folder
// chooser, a hook such as a failing write) for the life of this object and
// puts the previous value back, so that a test that stops half-way leaves no
// answer behind for the next one.
//
//   testsupport::ScopedSeam folder(BrowseForFolderAnswer, [&] { return std::optional<QString>(path); });
#pragma once

#include <type_traits>
#include <utility>

namespace testsupport {

template <class Seam> class ScopedSeam {
public:
    ScopedSeam(Seam& seam, std::type_identity_t<Seam> value)
        : seam_(seam), previous_(std::exchange(seam, std::move(value)))
    {
    }
    ~ScopedSeam() { seam_ = std::move(previous_); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    Seam& seam_;
    Seam previous_;
};

} // namespace testsupport
