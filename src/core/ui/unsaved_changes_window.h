#pragma once
// A window that may hold changes no file has yet (the libraries, the phantom banks, the Bank
// Manager's documents, the RIV Ezidivi's PCG file). Before the exit begins, the shell asks each
// loaded one in unload order to offer them; a window whose save the user asked for and then
// cancelled (or whose file could not be written) keeps the program running, so that nothing is
// lost.
namespace qorvane {

class UnsavedChangesWindow {
  public:
    // Offers the window's unsaved changes for saving; false when the exit must not go on.
    virtual bool OfferUnsavedChanges() = 0;

  protected:
    ~UnsavedChangesWindow() = default;
};

}  // namespace qorvane
