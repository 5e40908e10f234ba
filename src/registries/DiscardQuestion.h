#pragma once

// The one question asked before a form drops what the user typed and did not save (Voltar, Esc, the
// close box, a new filter). True when the user agrees; the default answer is No.
namespace registries {

bool userAgreesToDiscard();

}
