#include "cli/run_plan.h"

#include "cli/delta_t_option.h"
#include "cli/modes.h"
#include "cli/output_check.h"
#include "cli/source_choice.h"
#include "gfx/gfx.h"
#include "text/user_word.h"

// The words a report shows are marked as the console reads them.
static_assert(kShownWordBegin == gfx::kConsoleWordBegin && kShownWordEnd == gfx::kConsoleWordEnd);

RunPlan resolve_request(const Request& request) {
    RunPlan plan;
    plan.report = output_refusal(request);
    if (!plan.report.text.empty()) return plan;
    SourceChoice choice;
    if (!choose_source(request, &choice, &plan.notice, &plan.report)) return plan;
    if (!choose_delta_t(request, &choice, &plan.report)) return plan;
    mode_handler(request_mode(request)).run(request, choice, &plan);
    // A data file that failed while the answer was computed leaves no
    // answer to print, write or draw.
    const Report fault = source_fault(choice);
    if (!fault.text.empty()) {
        plan = RunPlan{};
        plan.report = fault;
    }
    return plan;
}

int print_report(const Report& report) {
    if (report.utf8) {
        gfx::console_write(report.text.data(), report.text.size());
    } else if (report.to_error) {
        gfx::console_print_error(report.text.c_str());
    } else if (report.note != nullptr) {
        gfx::console_print_refusal(report.text.c_str(), report.note);
    } else {
        gfx::console_print(report.text.c_str());
    }
    return report.status;
}

bool write_path_file(const RunPlan& plan) {
    if (plan.path_file.empty()) return true;
    if (plan.path_file == gfx::kStandardOutputName) {
        gfx::console_write(plan.geojson.data(), plan.geojson.size());
        return true;  // what reached standard output is checked at the end
    }
    return gfx::write_output_file(plan.path_file.c_str(), plan.geojson.data(), plan.geojson.size());
}
