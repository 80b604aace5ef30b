/*
 * Holds the scores, first-time flags and counters in memory and copies them to the preferences.
 * Load has to run before any setter that saves, because Saving writes all the stored fields at
 * once and would replace the saved values with whatever is in memory.
 */
#include "game/DataModel.h"

#include <algorithm>
#include <limits>

#include "engine/core/Services.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {
// Counters stay one below the largest int, so that the callers' "count + 1" cannot overflow
// even on a hand-edited preference file; they never go below zero.
constexpr int kCounterMax = std::numeric_limits<int>::max() - 1;
int Saturated(int count) { return std::clamp(count, 0, kCounterMax); }
}  // namespace

DataModel& DataModel::Instance() { return engine::Services::Current().Get<DataModel>(); }

void DataModel::Load() {
    _max_Score = PlayerPrefs::GetInt("maxScore", 0);
    // Both flags start out true when nothing is stored; a stored number other than 1 reads as
    // false.
    _firstLeft = PlayerPrefs::GetInt("firstLeft", 1) == 1;
    _firstRight = PlayerPrefs::GetInt("firstRight", 1) == 1;
    _lastAppversion = PlayerPrefs::GetString("lastAppversion", "");
    const std::string version = engine::Application::version();
    // Any difference counts, an older version included. The best score and the first-time flags
    // survive the change; just the two counters start again.
    if (_lastAppversion != version) {
        // A new version asks for reviews afresh; the writes reach disk with the next flush.
        _gameTimes = 0;
        PlayerPrefs::SetInt("gameTimes", 0);
        _storeReviewTimes = 0;
        PlayerPrefs::SetInt("storeReviewTimes", 0);
        _lastAppversion = version;
        PlayerPrefs::SetString("lastAppversion", _lastAppversion);
    } else {
        _gameTimes = Saturated(PlayerPrefs::GetInt("gameTimes", 0));
        _storeReviewTimes = Saturated(PlayerPrefs::GetInt("storeReviewTimes", 0));
    }
    _curScore = 0;
}

void DataModel::SetCurScore(int value) {
    _curScore = value;
    // An equal score writes nothing: with a best of 50, a 50 leaves the preferences alone and a 51
    // becomes the new best and is saved.
    if (_curScore > _max_Score) {
        _max_Score = _curScore;
        Saving();
    }
}

void DataModel::SetMaxScore(int value) {
    // Unlike SetCurScore, this takes the value without comparing, so it can also lower the best
    // score.
    _max_Score = value;
    Saving();
}

void DataModel::SetFirstLeft(bool value) {
    _firstLeft = value;
    Saving();
}

void DataModel::SetFirstRight(bool value) {
    _firstRight = value;
    Saving();
}

void DataModel::SetGameTimes(int value) {
    _gameTimes = Saturated(value);
    Saving();
}

void DataModel::SetStoreReviewTimes(int value) {
    _storeReviewTimes = Saturated(value);
    Saving();
}

// The current score is left out, which is why Load starts it at zero. One Save at the end covers
// all six values.
void DataModel::Saving() {
    PlayerPrefs::SetInt("maxScore", _max_Score);
    PlayerPrefs::SetInt("firstLeft", _firstLeft ? 1 : 0);
    PlayerPrefs::SetInt("firstRight", _firstRight ? 1 : 0);
    PlayerPrefs::SetString("lastAppversion", _lastAppversion);
    PlayerPrefs::SetInt("gameTimes", _gameTimes);
    PlayerPrefs::SetInt("storeReviewTimes", _storeReviewTimes);
    PlayerPrefs::Save();
}
