"""The exports of libwinkova.so: name -> (return type, [(type, name), ...]).

Generated from include/winkova.h by scripts/gen-api; do not edit.
"""

EXPORTS = {
    'KovaSetMessageBoxHandler': ('void', [('KovaMessageBoxHandler', 'handler'), ('void*', 'user')]),
    'KovaGetScreenDC': ('HDC', []),
    'KovaReleaseDC': ('int', [('HDC', 'dc')]),
    'K_CreatePrn': ('int', [('int', 'selection'), ('const char*', 'filename')]),
    'K_ClosePrn': ('void', []),
    'K_Set_PrinterDC': ('int', [('CDC*', 'pDC')]),
    'K_Set_CommTimeout': ('void', [('int', 'first'), ('int', 'second')]),
    'K_Get_CommTimeout': ('void', [('int*', 'first'), ('int*', 'second')]),
    'K_Print_Out': ('int', [('int', 'labset')]),
    'K_Print_MCopy': ('int', [('int', 'labset'), ('int', 'copies')]),
    'K_Set_DebugDialog': ('int', [('int', 'nEnable')]),
    'K_Set_ErrorDlg': ('int', [('int', 'nShow')]),
    'K_Set_ProcessDlg': ('int', [('int', 'nShow')]),
    'K_Get_DLL_Version': ('const char*', [('int', 'nShowMessage')]),
    'K_Get_DLL_VersionA': ('int', [('int', 'nShowMessage')]),
    'K_Set_Labgap': ('int', [('int', 'lablength'), ('int', 'gaplength')]),
    'K_Set_Labwidth': ('int', [('int', 'labwidth')]),
    'K_Set_Originpoint': ('int', [('int', 'hor'), ('int', 'ver')]),
    'K_Set_Direction': ('int', [('char', 'direction')]),
    'K_Set_Darkness': ('int', [('int', 'darkness')]),
    'K_Set_Speed': ('int', [('int', 'speed')]),
    'K_Set_Backfeed': ('int', [('char', 'option')]),
    'K_Set_Backfeed_Offset': ('int', [('int', 'offset')]),
    'K_Set_CutPeel_Offset': ('int', [('int', 'offset')]),
    'K_Prn_Text': ('int', [('int', 'x'), ('int', 'y'), ('int', 'ori'), ('int', 'font'), ('int', 'hor_factor'), ('int', 'ver_factor'), ('char', 'mode'), ('const char*', 'data')]),
    'K_Prn_Text_A': ('int', [('int', 'x'), ('int', 'y'), ('int', 'ori'), ('int', 'font'), ('int', 'hor_factor'), ('int', 'ver_factor'), ('char', 'mode'), ('const char*', 'data')]),
    'K_Prn_Barcode': ('int', [('int', 'x'), ('int', 'y'), ('int', 'ori'), ('const char*', 'type'), ('int', 'narrow'), ('int', 'width'), ('int', 'height'), ('char', 'human'), ('const char*', 'data')]),
    'K_Prn_Barcode_A': ('int', [('int', 'x'), ('int', 'y'), ('int', 'ori'), ('const char*', 'type'), ('int', 'narrow'), ('int', 'width'), ('int', 'height'), ('char', 'human'), ('const char*', 'data')]),
}
