// Icons, bitmaps and cursors of the main program, drawn by resources/images/draw_images.py
// and embedded as PNG bytes (header AppImages.h, namespace qm::embedded::app_images).
#include "AddressBook/resources/Resource.h"
#include "AddressBook/resources/eng/EnglishTables.h"
#include "AppImages.h"

namespace {

using namespace qm::res;
using namespace qm::embedded::app_images;

// Each entry ties a resource ID to its PNG bytes and leaves out the two trailing numbers that
// kCursors fills in, so those keep their defaults. Every IDI_NODE_ icon except the PC fax one has
// an _OFF twin. IDR_MAINFRAME also names the menu bar and the accelerator table; the IDs do not
// clash because each kind of resource has its own table.
constexpr Image kIcons[] = {
    {IDR_MAINFRAME, app_icon_png},
    {IDI_NODE_PCFAX, node_pcfax_png},
    {IDI_NODE_EMAIL, node_email_png},
    {IDI_NODE_FAX, node_fax_png},
    {IDI_NODE_MACHINE, node_machine_png},
    {IDI_NODE_SERVER, node_server_png},
    {IDI_NODE_MACHINE_OFF, node_machine_off_png},
    {IDI_NODE_FAX_OFF, node_fax_off_png},
    {IDI_NODE_EMAIL_OFF, node_email_off_png},
    {IDI_NODE_SERVER_OFF, node_server_off_png},
    {IDI_NODE_GROUP, node_group_png},
    {IDI_EMAIL_MESSAGE, email_message_png},
    {IDI_SORT_DESCENDING, sort_descending_png},
    {IDI_SORT_ASCENDING, sort_ascending_png},
    {IDI_NODE_CONTACT, node_contact_png},
    {IDI_NODE_CONTACT_OFF, node_contact_off_png},
    {IDI_NODE_GROUP_OFF, node_group_off_png},
};

constexpr Image kBitmaps[] = {
    {IDB_TOOLBAR_EDIT, tb_edit_png},
    {IDB_TOOLBAR_SAVE_ALL, tb_save_all_png},
    {IDB_TOOLBAR_COPY, tb_copy_png},
    {IDB_TOOLBAR_PASTE, tb_paste_png},
    {IDB_TOOLBAR_DELETE, tb_delete_png},
    {IDB_TOOLBAR_UNDO, tb_undo_png},
    {IDB_TOOLBAR_REDO, tb_redo_png},
    {IDB_TOOLBAR_SEARCH, tb_search_png},
    {IDB_HEADER_TYPE, header_type_png},
    {IDB_HEADER_GROUP, header_group_png},
    {IDB_TOOLBAR_NEW_MACHINE, tb_new_machine_png},
    {IDB_TOOLBAR_NEW_PCFAX, tb_new_pcfax_png},
    {IDB_ABOUT, about_png},
};

// The pointer's tip is the hotspot.
constexpr Image kCursors[] = {
    {IDC_CURSOR_DROP, cursor_drop_png, 0, 0},
    {IDC_CURSOR_NO_DROP, cursor_no_drop_png, 0, 0},
};

// Designated initializers must follow the order in which LanguageTables declares its members.
// Members not named here, such as the strings and menus, keep their defaults.
constexpr LanguageTables kTables{
    .language = LANG_ENGLISH_US, .icons = kIcons, .bitmaps = kBitmaps, .cursors = kCursors};

}  // namespace

// The reference is to a constant with static storage, so it stays valid for the whole run and
// callers have nothing to free.
const LanguageTables& QuillmateEnglishImages() { return kTables; }
