// The module list and its Init and Term walks.
#include "core/module/module.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vidadi::CModule;

std::vector<std::string> gCalls;

class TestModule final : public CModule {
 public:
  TestModule(std::string name, bool initOk = true) : name_(std::move(name)), initOk_(initOk) {}
  ~TestModule() = default;
  bool Init() override {
    gCalls.push_back("init " + name_);
    return initOk_;
  }
  bool Term() override {
    gCalls.push_back("term " + name_);
    return true;
  }

 private:
  std::string name_;
  bool initOk_;
};

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  // Modules the walks leave listed are taken out before they are deleted.
  void TearDown() override {
    for (auto& m : modules_) vidadi::TermModule(*m);
  }
  TestModule& Make(std::string name, bool initOk = true) {
    return *modules_.emplace_back(std::make_unique<TestModule>(std::move(name), initOk));
  }
  std::vector<std::unique_ptr<TestModule>> modules_;
};

using Calls = std::vector<std::string>;

TEST_F(ModuleTest, TermRunsInTheReverseOrderOfInit) {
  Make("a");
  Make("b");
  Make("c");
  EXPECT_TRUE(vidadi::InitAllModules());
  EXPECT_TRUE(vidadi::TermAllModules());
  EXPECT_EQ(gCalls, (Calls{"init c", "init b", "init a", "term a", "term b", "term c"}));
  EXPECT_EQ(vidadi::FirstModule(), nullptr);
}

TEST_F(ModuleTest, FailedInitStopsTheWalksAtTheNeverInitialised) {
  TestModule& a = Make("a");
  Make("b", false);
  Make("c");
  // Init order is newest first: c, then b fails, and a is not called.
  EXPECT_FALSE(vidadi::InitAllModules());
  EXPECT_EQ(gCalls, (Calls{"init c", "init b"}));
  EXPECT_FALSE(a.initialised());
  gCalls.clear();
  // The list is now c (initialised) then a (never): Term ends c, stops at a.
  EXPECT_FALSE(vidadi::TermAllModules());
  EXPECT_EQ(gCalls, (Calls{"term c"}));
}

TEST_F(ModuleTest, InitAnswersTheStoredResultTheSecondTime) {
  TestModule& ok = Make("ok");
  TestModule& bad = Make("bad", false);
  EXPECT_TRUE(vidadi::InitModule(ok));
  EXPECT_TRUE(vidadi::InitModule(ok));
  EXPECT_FALSE(vidadi::InitModule(bad));
  EXPECT_FALSE(vidadi::InitModule(bad));
  EXPECT_EQ(gCalls, (Calls{"init ok", "init bad"}));
  // A module whose Init failed is out of the list and never gets Term.
  EXPECT_EQ(bad.next(), nullptr);
  EXPECT_EQ(bad.prev(), nullptr);
  EXPECT_FALSE(vidadi::TermModule(bad));
  EXPECT_FALSE(vidadi::TermModule(bad));
  EXPECT_EQ(gCalls.back(), "init bad");
}

TEST_F(ModuleTest, EmptyListWalksAnswerTrue) {
  EXPECT_EQ(vidadi::FirstModule(), nullptr);
  EXPECT_TRUE(vidadi::InitAllModules());
  EXPECT_TRUE(vidadi::TermAllModules());
}

TEST_F(ModuleTest, ReinitialisingATerminatedModuleKeepsTheOthersListed) {
  TestModule& a = Make("a");
  Make("b");
  ASSERT_TRUE(vidadi::InitModule(a));
  ASSERT_TRUE(vidadi::TermModule(a));  // a is out of the list, b still in it
  ASSERT_TRUE(vidadi::InitModule(a));  // unlinking a again must not lose b
  gCalls.clear();
  EXPECT_TRUE(vidadi::InitAllModules());
  EXPECT_EQ(gCalls, (Calls{"init b"}));
}

}  // namespace
