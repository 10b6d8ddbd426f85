#pragma once

// Fills in what the start-up waits for from this folder
// (core/NeighbourServices.h): the version check, the message of the day and
// the value cut out of a downloaded page (those still empty); reads the
// market-data hosts.
void brancheOptions();
