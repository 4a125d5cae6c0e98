// Dialog, control and string identifiers of the Setup front-end. Included by
// resources/setup.rc and by the code alike, so every identifier has one
// spelling; it holds nothing but #define lines, which a resource compiler
// reads as well as a C++ compiler does.
#pragma once

// Dialog templates.
#define IDD_HOMEDIR 100
#define IDD_USERDIR 200
#define IDD_CONFIRM 400
#define IDD_FONTS 500
#define IDD_SETUPTYPE 600

// Commands and controls shared by all dialogs.
#define IDC_STATIC (-1)
#define IDC_OK 1
#define IDC_CANCEL 2
#define IDC_ABORT 3
#define IDC_HELPBUTTON 110

// Dialog 600: type of setup and installation kind.
#define IDC_COMPLETE 601
#define IDC_UPDATE 602
#define IDC_SHARED 603
#define IDC_COPY 604
#define IDC_USER 605
#define IDC_PERSONAL 606

// Dialogs 100 and 200: home and user directory. 102 and 103 are also the
// labels of dialog 400 that show the home directory.
#define IDC_HOMEDIR 102
#define IDC_HOMEPROMPT 103
#define IDC_USERDIR 201

// Dialog 400: confirmation.
#define IDC_INSTALLKIND 401
#define IDC_SETUPTYPE 402
#define IDC_RETRY 404
#define IDC_USERLABEL 405
#define IDC_FONTSLABEL 501
#define IDC_FONTCOMBO 506

// Dialog 500: font selection.
#define IDC_FONTDESCRIPTION 306
#define IDC_FONTLIST 505

// String table.
#define IDS_DISKSPACENEEDED 1000
#define IDS_DISKSPACEADVICE 1001
#define IDS_COPYIMAGE 1002
#define IDS_BASENOTINSTALLED 2000
#define IDS_DOCOMPLETE 2001
#define IDS_SHAREDFIRST 2002
#define IDS_OLDERVERSION 2003
