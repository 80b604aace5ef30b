#include "game/DataModel.h"

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

using engine::PlayerPrefs;

std::unique_ptr<DataModel> DataModel::instance_;

DataModel& DataModel::Instance() {
    if (!instance_) {
        instance_.reset(new DataModel());
        instance_->Load();
    }
    return *instance_;
}

void DataModel::ResetInstance() { instance_.reset(); }

void DataModel::Load() {
    _max_Score = PlayerPrefs::GetInt("maxScore", 0);
    _firstLeft = PlayerPrefs::GetInt("firstLeft", 1) == 1;
    _firstRight = PlayerPrefs::GetInt("firstRight", 1) == 1;
    _lastAppversion = PlayerPrefs::GetString("lastAppversion", "");
    const std::string version = engine::Application::version();
    if (_lastAppversion != version) {
        // A new version asks for reviews afresh; the writes reach disk with the next flush.
        _gameTimes = 0;
        PlayerPrefs::SetInt("gameTimes", 0);
        _storeReviewTimes = 0;
        PlayerPrefs::SetInt("storeReviewTimes", 0);
        _lastAppversion = version;
        PlayerPrefs::SetString("lastAppversion", _lastAppversion);
    } else {
        _gameTimes = PlayerPrefs::GetInt("gameTimes", 0);
        _storeReviewTimes = PlayerPrefs::GetInt("storeReviewTimes", 0);
    }
    _curScore = 0;
}

void DataModel::SetCurScore(int value) {
    _curScore = value;
    if (_curScore > _max_Score) {
        _max_Score = _curScore;
        Saving();
    }
}

void DataModel::SetMaxScore(int value) {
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
    _gameTimes = value;
    Saving();
}

void DataModel::SetStoreReviewTimes(int value) {
    _storeReviewTimes = value;
    Saving();
}

void DataModel::Saving() {
    PlayerPrefs::SetInt("maxScore", _max_Score);
    PlayerPrefs::SetInt("firstLeft", _firstLeft ? 1 : 0);
    PlayerPrefs::SetInt("firstRight", _firstRight ? 1 : 0);
    PlayerPrefs::SetString("lastAppversion", _lastAppversion);
    PlayerPrefs::SetInt("gameTimes", _gameTimes);
    PlayerPrefs::SetInt("storeReviewTimes", _storeReviewTimes);
    PlayerPrefs::Save();
}
