// korventa: a solar eclipse predicted from its lunation number and animated on
// the globe seen from the Sun.
#include "cli/help_text.h"
#include "cli/request.h"
#include "cli/run_plan.h"
#include "driver/lunar_frames.h"
#include "driver/run_sequence.h"
#include "gfx/gfx.h"
#include "text/translation.h"

namespace {

// The status of a run that printed its answer: that of a lost output when
// standard output did not take all of it.
int answered(int status) { return gfx::finish_standard_output() ? status : gfx::kOutputFailedStatus; }

// The end of a run refused for a usage error, an option or its value that
// is wrong (status 2), whichever step found it: the hint of --help after
// the refusal, printed here alone.
int usage_error(int status) {
    gfx::console_print_error(help_hint());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    gfx::start_console();
    const Request request = parse_request(argc, argv);
    if (request.error != nullptr) {
        gfx::console_print_error("korventa: ");
        gfx::console_print_error(tr(request.error));
        gfx::console_print_error(": ");
        gfx::console_print_user_word_error(request.error_word);
        gfx::console_print_error("\n");
        return usage_error(gfx::kBadSettingStatus);
    }
    if (request.help || request.version) {
        gfx::console_print((request.help ? help_text() : version_text()).c_str());
        return answered(gfx::kNormalStatus);
    }
    // Only the animation needs the display, so a window opens for nothing else.
    const RunPlan plan = resolve_request(request);
    if (!plan.notice.text.empty()) print_report(plan.notice);
    const bool path_written = write_path_file(plan);
    if (!plan.animate) {
        const int status = plan.report.text.empty() ? plan.report.status : print_report(plan.report);
        if (plan.report.usage) return usage_error(status);
        return answered(path_written ? status : gfx::kOutputFailedStatus);
    }
    // The animation's standard output holds only the demonstration's own
    // refusals, whose status stays the demonstration's; a trace or a
    // recording sent there is an output like a file, checked as it finishes.
    int refusal = 0;
    if (!gfx::configure_adapter(request.adapter, &refusal)) {
        return refusal == gfx::kBadSettingStatus ? usage_error(refusal) : refusal;
    }
    const bool overlays = plan.overlays.path != nullptr || plan.overlays.has_place;
    const FrameOverlays* shown_overlays = overlays ? &plan.overlays : nullptr;
    const int status = plan.lunar != nullptr ? run_lunar_sequence(*plan.lunar, shown_overlays)
                                             : run_sequence(plan.lunation.empty() ? nullptr : plan.lunation.c_str(),
                                                            plan.source, shown_overlays, plan.delta_t_seconds);
    // An output that was lost makes the run a failure whatever it showed.
    return gfx::shutdown_adapter() ? status : gfx::kOutputFailedStatus;
}
