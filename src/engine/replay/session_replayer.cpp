/*
 * Drives a world from a tape and checks that the game asks for just what was recorded. Each frame
 * resets the read counters, repeats the outside events and posts the advert results; the game's
 * reads then use up the recorded answers one by one, and the frame's end checks that none are
 * left. The first mismatch is kept in the problem text, after which events, input and results are
 * no longer replayed.
 */
#include "engine/replay/session_replayer.h"

#include <cstring>

#include "engine/replay/replay_format.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/touch_panel.h"

namespace zw {
namespace {

// Compares bits, not values, so 0.0 and -0.0 differ while a NaN matches an identical NaN.
bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Null when no object has the serial, which use_widget reports in the same way as a missing
// widget.
GameObject* object_of(const World& world, std::uint64_t serial) {
    for (GameObject* object : world.objects()) {
        if (object->creation_serial() == serial) return object;
    }
    return nullptr;
}

// Presses the widget as the recorded hand did; false when the object has no
// widget of that kind.
bool press(GameObject& object, const WidgetUse& use) {
    using Action = WidgetUse::Action;
    switch (use.action) {
        case Action::ButtonClick:
            if (Button* button = object.get_component<Button>()) return button->click(), true;
            return false;
        case Action::ToggleClick:
            if (Toggle* toggle = object.get_component<Toggle>()) return toggle->click(), true;
            return false;
        case Action::SliderSet:
            if (Slider* slider = object.get_component<Slider>()) return slider->set_value(use.number), true;
            return false;
        case Action::DropdownSet:
            if (Dropdown* dropdown = object.get_component<Dropdown>()) return dropdown->set_value(use.option), true;
            return false;
        case Action::PanelEnter:
        case Action::PanelLeave:
            if (TouchPanel* panel = object.get_component<TouchPanel>()) {
                if (use.action == Action::PanelEnter) {
                    panel->pointer_enter();
                } else {
                    panel->pointer_leave();
                }
                return true;
            }
            return false;
    }
    return false;
}

}  // namespace

void SessionReplayer::mismatch(const std::string& what) {
    // Later mismatches are mostly consequences of the first, so the first one stays.
    if (!problem_.empty()) return;
    problem_ = "replay: the game does not follow the recording at frame " + std::to_string(next_) + ": " + what +
               " (was it made by another build of the game?)";
}

void SessionReplayer::frame_begins(float real_seconds) {
    if (!problem_.empty()) return;
    if (done()) {
        mismatch("the session runs on past the recording's last frame");
        return;
    }
    const TapeFrame& frame = current();
    if (!same_bits(real_seconds, frame.real_seconds)) mismatch("the frame's time step is not the recorded one");
    // Set, with the counters cleared, before the events below: a widget's handler may read the
    // hour or advert readiness, and that read must draw on this frame's answers.
    in_frame_ = true;
    hours_read_ = 0;
    answers_read_ = 0;
    results_due_ = frame.results.size();
    for (const Between& between : frame.before) happen(between);
    // Posted to the world rather than called here; results_due_ counts those still to run, and
    // frame_ends expects it to be back at zero.
    for (const ShowResult result : frame.results) world_.post([this, result] { deliver(result); });
}

void SessionReplayer::sampling_begins() {
    if (!problem_.empty() || !in_frame_) return;
    for (const WidgetUse& use : current().sampled) use_widget(use);
}

void SessionReplayer::frame_ends() {
    if (!problem_.empty() || !in_frame_) return;
    const TapeFrame& frame = current();
    // Catches reads that are too few; hour() itself catches those that are too many. With two
    // hours recorded, one read fails here and a third fails there.
    if (hours_read_ != frame.hours.size()) mismatch("the game read the hour of day fewer times than recorded");
    if (answers_read_ != frame.ready_answers.size()) mismatch("the game asked for fewer adverts than recorded");
    if (results_due_ != 0) mismatch("an advert result was recorded for no advert the game showed");
    in_frame_ = false;
    ++next_;
}

void SessionReplayer::finish() {
    if (!problem_.empty() || !tape_.finished) return;
    // From here current() gives the tape's closing part instead of a frame, so this must come
    // before the events, whose handlers may read from it. A tape that was cut short has no such
    // part to play.
    in_tail_ = true;
    hours_read_ = 0;
    answers_read_ = 0;
    for (const Between& between : tape_.after.before) happen(between);
}

void SessionReplayer::happen(const Between& between) {
    if (!problem_.empty()) return;
    switch (between.kind) {
        case Between::Kind::Widget: use_widget(between.use); break;
        case Between::Kind::Focus: world_.set_application_focus(between.focused); break;
        case Between::Kind::Note:
            if (note_handler_) note_handler_(between.note);
            break;
    }
}

void SessionReplayer::use_widget(const WidgetUse& use) {
    if (!problem_.empty()) return;
    // The press goes through the widget's own method, so the game's handlers run again and bring
    // about the nested uses the recorder left out.
    GameObject* object = object_of(world_, use.object);
    if (object == nullptr || !press(*object, use)) {
        mismatch("a widget the recording uses (object " + std::to_string(use.object) + ") is not there");
    }
}

void SessionReplayer::deliver(ShowResult result) {
    if (!problem_.empty()) return;
    --results_due_;
    if (waiting_adverts_.empty()) {
        mismatch("an advert result came for no advert the game showed");
        return;
    }
    // Results go to shows in the order they were made. The callback leaves the queue before it
    // runs, because it may show another advert and so add to the queue.
    std::function<void(ShowResult)> callback = std::move(waiting_adverts_.front());
    waiting_adverts_.pop_front();
    callback(result);
}

int SessionReplayer::hour(int system_hour) {
    const TapeFrame* frame = (in_frame_ || in_tail_) ? &current() : nullptr;
    // Outside a frame and the closing part there is nothing to read from, so any read there is a
    // mismatch. The system's hour is returned only then, to give the caller a usable value.
    if (frame == nullptr || hours_read_ >= frame->hours.size()) {
        mismatch("the game read the hour of day more times than recorded");
        return system_hour;
    }
    return frame->hours[hours_read_++];
}

bool SessionReplayer::advert_ready() {
    const TapeFrame* frame = (in_frame_ || in_tail_) ? &current() : nullptr;
    if (frame == nullptr || answers_read_ >= frame->ready_answers.size()) {
        mismatch("the game asked for more adverts than recorded");
        return false;
    }
    return frame->ready_answers[answers_read_++];
}

void SessionReplayer::fill_input(InputFrame& frame) const {
    // Leaves the caller's frame as it was when there is no recorded input to give.
    if (!problem_.empty() || !in_frame_) return;
    frame = input_of(current());
}

}  // namespace zw
