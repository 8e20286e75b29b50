#pragma once

// Failures and a check's findings as JSON, for the command line's `--json`: each with the name of
// its code (or rule), its values under fixed English keys, and its text in a language.

#include <optional>
#include <string_view>

#include "checker/Reparo.h"
#include "checker/Verificador.h"
#include "disk/Falha.h"
#include "texto/Idioma.h"
#include "texto/Json.h"

namespace tessivar {

// {"code": "NomeLongo", "text": …, "values": {"name": …, "bytes": …, "maximum": …},
//  "context": [{"step": …, "values": {…}}…], "cause": {…}, "details": [{…}…]}: the values are those
// its code fills; texts from a disk or the PC byte for byte (EscritorJson::Bytes).
void FalhaEmJson(EscritorJson& json, const Falha& f, Idioma idioma);

// The key under which a field of a failure's values is written ("particao": "partition"); nothing
// for a name that is no field ("causa", which is the cause written on its own).
std::optional<std::string_view> ChaveJsonDoCampo(std::string_view campo);

// The members of a check's report, written into the object open in `json`: "partitions" (how
// many were checked), "problems", "warnings", "notes", "not_listed" (counted past the limit of
// kept findings), "clean", "text" (the summary) and "findings": [{"rule", "severity" (problem,
// warning or note), "place": {"kind", …}, "found": {a failure}, "text": its line}…].
void VerificacaoEmJson(EscritorJson& json, const RelatorioVerificacao& r, Idioma idioma);

// The members of a repair's report, written into the object open in `json`: "undo_file" (null
// when nothing was changed), "repaired" (how many), "lines": [{"repaired", "place", "done" (a
// failure: what changed, or why nothing did), "found" (for a finding left as it is), "text"}…],
// and "after": the check made after the repair, as VerificacaoEmJson writes it.
void ReparoEmJson(EscritorJson& json, const RelatorioReparo& r, Idioma idioma);

}  // namespace tessivar
