// When ctest hands out X displays as resources (scripts/test starts one Xvfb per parallel
// job), the display it gave a test arrives as "id:<display number>,slots:1". It is set in
// the environment, so that wx and the programs the test starts use it too.
#pragma once

#include <cstdlib>
#include <string>

namespace qmtest {

inline void UseDisplayGivenByCtest() {
  const char* given = std::getenv("CTEST_RESOURCE_GROUP_0_DISPLAY");
  if (given == nullptr) return;
  const std::string text = given;
  if (text.rfind("id:", 0) != 0) return;
  const std::string number = text.substr(3, text.find(',') - 3);
  ::setenv("DISPLAY", (":" + number).c_str(), 1);
}

}  // namespace qmtest
