// Whether another program holds the data file locked, asked before a window
// reads the file or an action changes it as a whole: one short wait, then
// the user is told instead of being shown empty lists or asked a question
// whose answer cannot be carried out.
#pragma once

class CVelmo2App;

// What another program's lock on the file would stop: a window that reads
// the file, or a change of the file as a whole.
enum class FileUse { Read, Change };

// Another program holds this pass's file past the one short wait of the
// action, so that what `use` needs cannot be had now.
bool FileHeldByAnotherProgram(CVelmo2App& app, FileUse use);
