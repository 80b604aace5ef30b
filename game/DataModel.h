#pragma once
#include <memory>
#include <string>

namespace engine {
class Services;
}

// The player's persistent record: best score, the current game's score, the first-play throw
// guide flags and the store-review counters. One shared instance, loaded from the preference
// store on first use (one per Engine); every change of a stored value goes through Saving().
class DataModel {
public:
    static DataModel& Instance();

    int curScore() const { return _curScore; }
    void SetCurScore(int value);
    int maxScore() const { return _max_Score; }
    void SetMaxScore(int value);
    bool first() const { return _firstRight || _firstLeft; }
    bool firstLeft() const { return _firstLeft; }
    void SetFirstLeft(bool value);
    bool firstRight() const { return _firstRight; }
    void SetFirstRight(bool value);
    int gameTimes() const { return _gameTimes; }
    void SetGameTimes(int value);
    int storeReviewTimes() const { return _storeReviewTimes; }
    void SetStoreReviewTimes(int value);

    // Writes every stored value and flushes the preference store.
    void Saving();

    // Plain fields, read and written directly by the gameplay like the properties above.
    int _curScore = 0;
    int _max_Score = 0;
    bool _firstLeft = true;
    bool _firstRight = true;
    int _gameTimes = 0;
    int _storeReviewTimes = 0;
    std::string _lastAppversion;

private:
    friend class engine::Services;
    DataModel() { Load(); }
    void Load();
};
