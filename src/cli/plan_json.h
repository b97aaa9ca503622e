// A planned file as one JSON object (tarvo-cli tag, strip and rename with --json), with what
// its run did when it was run.
#pragma once

#include "batch/plan.h"
#include "batch/plan_text.h"

#include <string>

struct FileResult;

// {"path": ..., "action": "write-tag" | "remove-tag" | "rename" | "leave", "reason": null or
// its key, "reasonText": null or the plan's words, "newPath": null or the new path,
// "numbered": false or true, "changes": [{"field": ..., "old": ..., "new": ...}, ...]}, then
// with result (a run) "result": "done" | "left" | "changed" | "failed" | "not-run" and
// "error": null or why. Texts are UTF-8 (tag texts decoded from show.tagPage), genre and track
// numbers; a change that was cut or holds characters the set cannot hold says so ("cut": true,
// "replaced": true). No line end.
std::string planJson(const PlannedFile& planned, PlanCommand command, const PlanShow& show,
                     const FileResult* result, const std::string& error);
