#pragma once
// A level piece with a hint of its own (a puzzle that reveals its path):
// when the player has paid for a hint, the hint power-up tells every active
// piece of the shown level that carries this interface.
class LevelHint {
public:
    virtual ~LevelHint() = default;
    virtual void OnHintPaid() = 0;
};
