// Level input stays blocked while any blocker is shown: the level's own one
// and a popup's may overlap.
#include <gtest/gtest.h>

#include "core/ClickBlocker.h"
#include "core/GameManager.h"
#include "core/RunState.h"
#include "platform/scene/World.h"

namespace {

TEST(ClickBlockerTest, InputComesBackWhenTheLastBlockerGoes) {
    RunState::Reset();
    rb::World world;
    rb::GameObject* level = world.CreateObject("LevelBlocker");
    level->AddComponent<ClickBlocker>();
    rb::GameObject* popup = world.CreateObject("PopupBlocker");
    popup->AddComponent<ClickBlocker>();
    EXPECT_TRUE(GameManager::Instance().Tapped);
    popup->SetActive(false);
    EXPECT_TRUE(GameManager::Instance().Tapped);  // the level's blocker is still up
    level->SetActive(false);
    EXPECT_FALSE(GameManager::Instance().Tapped);
    popup->SetActive(true);
    EXPECT_TRUE(GameManager::Instance().Tapped);
    popup->SetActive(false);
    EXPECT_FALSE(GameManager::Instance().Tapped);
    RunState::Reset();
}

} // namespace
