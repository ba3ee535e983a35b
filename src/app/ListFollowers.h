#pragma once
// The notice that a list which windows keep a copy of has changed, from whichever window
// ran the command. Concepts have a notice of their own (ConceptFollowers.h); these are the
// other lists that a window left open shows while another window's command changes them.

enum class SharedList {
    // A subset added or removed (Options): the reports, export and termbase-report
    // dialogs offer the subsets by name.
    Subsets,
    // A working note written, changed or deleted (the main window's note command, Notes
    // Management): Notes Management lists every note, the main window's toolbar shows
    // whether the current concept has one.
    Notes,
    // A relation, attribute, domain or range added or deleted (the main window and its
    // relation dialogs): the main window's panes and the partial trees' property panels
    // show those of a concept.
    Slots,
    // The termbase's data categories read anew (another termbase opened, their language
    // changed in the termbase's options): the data category help lists them by name.
    DataCategories,
};

class ListFollower {
public:
    virtual ~ListFollower() = default;
    // Shows the list as it now is; what the user chose in it stays chosen while it
    // exists.
    virtual void followListChange(SharedList list) = 0;
};

// Tells every open window that follows lists, in the order they were opened. A window
// that fails to follow does not keep the others from it: the first failure is thrown
// once every window was told.
void TellListFollowers(SharedList list);
