/*
 * Ties an item's place in the schedule to its lifetime; the default Update does nothing.
 */
#include "localization/ScheduleItemBase.h"

#include "localization/Schedule.h"

ScheduleItemBase::ScheduleItemBase() { Schedule::Register(this); }
ScheduleItemBase::~ScheduleItemBase() { Schedule::UnRegister(this); }
void ScheduleItemBase::Update(float) {}
