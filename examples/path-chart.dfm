object PathChartForm: TForm
  Width = 560
  Height = 380
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 560
    Height = 380
    BevelOuter = bvNone
    Header.Text = 'Symbols'
    Header.Font.Size = 12
    Footer.Visible = False
    Legend.Visible = False
    BottomAxis.Minimum = 0
    BottomAxis.Maximum = 100
    BottomAxis.Options = [aoLabels, aoGrid]
    BottomAxis.LabelStyle = lsNumbers
    LeftAxis.Minimum = 0
    LeftAxis.Maximum = 60
    LeftAxis.Options = [aoLabels, aoGrid]
    RightAxis.Visible = False
    TopAxis.Visible = False
  end
  object Symbols: TPXPathChart
    Panel = ChartPanel1
    Caption = 'Symbols'
    ValueLabelStyle = tsCaption
    PathOptions = [poKeepAspect]
    Values = <
      item
        Caption = 'Star'
        Color = $0000A5FF
        Alignment = txBottomCenter
        Data.Path = 'M350,75 L379,161 L469,161 L397,215 L423,301 L350,250 L277,301 L303,215 L231,161 L321,161 Z'
        X = 4
        Y = 32
        Width = 28
        Height = 24
      end
      item
        Caption = 'Hexagon'
        Color = $00B48246
        Data.Path = 'M850,75 L958,137.5 L958,262.5 L850,325 L742,262.6 L742,137.5 Z'
        X = 38
        Y = 32
        Width = 24
        Height = 24
      end
      item
        Caption = 'Arrow'
        Color = $0050AF4C
        Alignment = txBottomLeft
        Data.Path = 'M0,4 L12,4 L12,0 L20,6 L12,12 L12,8 L0,8 Z'
        X = 66
        Y = 34
        Width = 30
        Height = 20
      end
      item
        Caption = 'Frame with a hole'
        Color = $003C14DC
        Alignment = txTopCenter
        Data.Path = 'M0,0 L10,0 L10,10 L0,10 Z M3,3 L7,3 L7,7 L3,7 Z'
        X = 10
        Y = 4
        Width = 30
        Height = 22
      end
      item
        Caption = 'L shape'
        Color = $00808000
        Alignment = txTopRight
        Data.Path = 'M0,0 L4,0 L4,8 L10,8 L10,12 L0,12 Z'
        X = 56
        Y = 4
        Width = 30
        Height = 22
      end>
  end
end
