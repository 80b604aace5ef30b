#pragma once

// A plain object (not on any scene object) that still gets a call every frame: it joins the
// scheduler's list when it is made and leaves it when it is destroyed.
class ScheduleItemBase {
  public:
    ScheduleItemBase();
    virtual ~ScheduleItemBase();
    ScheduleItemBase(const ScheduleItemBase&) = delete;
    ScheduleItemBase& operator=(const ScheduleItemBase&) = delete;

    // Seconds since the previous frame, scaled by the time scale (0 while paused).
    virtual void Update(float dt);
};
