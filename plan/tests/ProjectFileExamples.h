#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace qx {
class TGraphicQX;
}

namespace qx::test {

// The example projects shipped in examples/, built with the plan's own classes.
struct ExampleProject {
  QString fileName;
  std::function<std::unique_ptr<TGraphicQX>()> build;
};

const std::vector<ExampleProject>& ExampleProjects();

}  // namespace qx::test
