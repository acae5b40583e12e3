// Registers the platform's component classes for the form reader.
#pragma once

namespace px {

// Idempotent; hosts call it once before reading form files that use platform controls.
void RegisterVclClasses();

}  // namespace px
