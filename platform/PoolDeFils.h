#pragma once

// The program's parallel work (reading and parsing a data file, measuring a
// list's texts) runs on Qt's global thread pool. Sets the pool up as the
// program runs it; call once the application object exists.
void preparePoolDeFils();
