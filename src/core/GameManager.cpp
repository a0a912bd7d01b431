/*
 * Hands out the game state held inside the current run state.
 */
#include "core/GameManager.h"

#include "core/RunState.h"

GameManager& GameManager::Instance() { return RunState::Current().game; }
