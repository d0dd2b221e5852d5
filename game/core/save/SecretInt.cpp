/*
 * Converts through SecretPlayerPrefs both ways, so the object keeps no plain number.
 */
#include "game/core/save/SecretInt.h"

#include "game/core/save/SecretPlayerPrefs.h"

namespace vorrowdun {

void SecretInt::Set(int value) {
    secretString = SecretPlayerPrefs::SetScore(value);
}

int SecretInt::GetInt() const {
    return SecretPlayerPrefs::GetScore(secretString);
}

} // namespace vorrowdun
